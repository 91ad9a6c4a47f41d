#include "basetool/tool_program.h"

#include "basetool/file_associations.h"
#include "basetool/tool_boxes.h"
#include "basetool/tool_routines.h"
#include "platform/ui/box_style.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace basetool {

namespace pw = platform::win;

ToolProgram::ToolProgram(std::vector<std::string> arguments, ToolPaths paths, ToolWindows windows)
    : m_paths(std::move(paths)), m_windows(std::move(windows)), m_command_line(ParseToolCommandLine(arguments))
{
}

int ToolProgram::Run()
{
    SetTempDir(m_paths.temp_folder);
    (void)m_buffer.Create();
    if (Activate() && m_windows.main_window)
        m_windows.main_window(*this);
    if (m_stopped) {
        m_buffer.Keep();
        return kExitFailed;
    }
    Close();
    return m_exit_code;
}

std::string ToolProgram::BaseFolder() const
{
    const ToolCommandLine& c = m_command_line;
    if (c.zvmf)
        return {};
    if (c.archive)
        return pw::IsDirectory(c.archive_folder) ? c.archive_folder : std::string();
    if (c.kind == ToolFileKind::AreaList || c.kind == ToolFileKind::Area)
        return std::string(pw::PathFolder(c.file));
    if (!c.any && pw::IsFile(m_settings.lastedit))
        return std::string(pw::PathFolder(ExpandFileName(m_settings.lastedit)));
    return {};
}

bool ToolProgram::Activate()
{
    if (m_started)
        return true;
    const ToolCommandLine& c = m_command_line;
    const ToolIni ini(m_paths.IniFile());
    // Settings of another version are not taken; the file itself goes only once the user has chosen to go on.
    const bool current_version = ini.StoredVersion() == GetExeVersion();
    m_settings = current_version ? ini.Read(m_paths) : ToolIni::Defaults(m_paths);
    m_current_list_path = m_settings.lastedit;

    const std::string base = BaseFolder();
    const bool in_use = !base.empty() && BaseGuard::BaseInUse(base);
    if (in_use && ShowToolBox("VeskRunning") != platform::ui::kIdYes) {
        m_stopped = true;
        return false;
    }
    if (!base.empty())
        m_guard.Open(base, in_use);
    if (!current_version)
        ini.Delete();
    if (!m_settings.was_associated || c.registry)
        WriteAssociations(ini);

    if (c.zvmf) {
        if (m_windows.zvmf_editor)
            m_windows.zvmf_editor(*this, {});
        return false;
    }
    if (c.archive) {
        if (m_guard.Folder().empty()) {
            (void)ShowToolBox("ArchivePathUnknown");
            m_exit_code = kExitFailed;
            return false;
        }
        m_guard.Hold();
        m_exit_code = m_windows.backup && m_windows.backup(*this, c.archive_folder) ? kExitOk : kExitFailed;
        return false;
    }
    if (c.kind == ToolFileKind::Archive) {
        if (m_windows.zvmf_editor)
            m_windows.zvmf_editor(*this, c.file);
        return false;
    }
    if (c.kind == ToolFileKind::Area) {
        m_guard.Hold();
        if (m_windows.header_editor)
            m_windows.header_editor(*this, c.file);
        return false;
    }
    if (!c.any) {
        // A last edited list that is missing or refused leaves the start-up to the next activation.
        if (!pw::IsFile(m_settings.lastedit) || m_wwd.LoadFromFile(m_settings.lastedit) != 0)
            return true;
        TakeLoadedList();
    }
    m_started = true;
    if (c.kind == ToolFileKind::AreaList && !m_wwd.Loaded() && m_wwd.LoadFromFile(c.file) == 0) {
        TakeLoadedList();
        m_settings.path2base = m_wwd.GetDirectory();
    }
    return true;
}

void ToolProgram::TakeLoadedList()
{
    m_current_list_path = m_wwd.GetFileName();
    m_guard.Hold();
}

void ToolProgram::WriteAssociations(const ToolIni& ini)
{
    std::string failed;
    if (!WriteFileAssociations(m_paths.data_home, failed)) {
        (void)ShowToolBox("CannotCreateFile", {failed});
        return;
    }
    m_settings.was_associated = true;
    if (pw::CreateDirectoryPath(m_paths.config_folder) != pw::FileError::None || !ini.WriteAssociated())
        (void)ShowToolBox("CannotCreateFile", {ini.File()});
}

void ToolProgram::Close()
{
    if (m_wwd.GetCount() >= 1 && !m_wwd.Saved() && ShowToolBox("SaveBeforeExit") == platform::ui::kIdYes)
        (void)m_wwd.SaveToFile(m_current_list_path);
    m_settings.lastedit = m_current_list_path;
    const ToolIni ini(m_paths.IniFile());
    if (pw::CreateDirectoryPath(m_paths.config_folder) != pw::FileError::None ||
        !ini.WriteAtClose(m_settings, GetExeVersion()))
        (void)ShowToolBox("CannotCreateFile", {ini.File()});
    m_buffer.Destroy();
    m_guard.Release();
}

}  // namespace basetool
