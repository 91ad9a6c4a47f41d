#pragma once
// CMessageEditorDlg: the modeless window in which the user writes a new mail, an answer or a forward, or
// changes an unsent mail of his own. It fills its fields from the reader's current mail, the station identity,
// the templates and the address book when it opens, and stores the mail through SaveMail.

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/mail/reader_state.h"
#include "platform/ui/dialog.h"
#include "reader/editor/editor_control.h"
#include "reader/editor/message_editor.h"
#include "reader/editor/message_editor_service.h"
#include "reader/editor/save_mail.h"
#include "reader/editor/uu_parts.h"

namespace reader {

class CMessageEditorDlg final : public platform::ui::Dialog, public SaveMailHost
{
public:
    enum : int {
        kCancel = 2,
        kHelp = 9,
        kTo = 1005,
        kSubject = 1010,
        kSave = 1017,
        kArea = 1067,
        kFooter = 1079,
        kHeaderLines = 1080,
        kQuick4 = 1081,  // to 1086: "&4" to "&9"
        kQuick0 = 1087,
        kText = 1115,
        kOrigin = 1116,
        kAttachFile = 1119,
        kUuWork = 1121,
        kAddress = 1122,
        kFileAttach = 1123,
        kReceipt = 1124,
        kSendDirect = 1125,
        kKillSent = 1126,
        kAddressInfo = 1127,
        kImport = 1128,
        kCharConversion = 1130,
        kNoScan = 1131,
        kPrivate = 1132,
        kAddressBook = 1147,
        kSizeBar = 1168,
        kOwnAddress = 1210,
        kQuick1 = 1212,  // to 1214: "&1" to "&3"
        kSubjectLabel = 1242,
        kToLabel = 1243,
        kFromLabel = 1244,
        kAddressLabel = 1245,
        kAreaLabel = 1246,
        kSizeLabel = 1248,
        kFrom = 1052,
        // commands of the context menus
        kCmdImportBinary = 117,
        kCmdSearchReplace = 125,
        kCmdRot13 = 126,
        kCmdPasteAddress = 127,
        kCmdPasteSubject = 134,
        kCmdImportText = 135,
        kCmdMultimedia = 1314,
        kCmdCut = 1315,
        kCmdPaste = 1316,
        kCmdCopy = 1317,
        kCmdPasteTo = 1318,
        kCmdFindEmail = 1321,
        kCmdChangeToReceiver = 1322,
    };
    static constexpr int kHelpContext = 24;
    static constexpr int kSizeTimer = 2345;
    static constexpr int kTextLimit = 131072;

    explicit CMessageEditorDlg(EditorEnvironment environment);
    ~CMessageEditorDlg() override;
    static const platform::ui::DialogTemplate& Template();

    // Creates and shows the window for the request; false when it is open already.
    bool Open(const EditorRequest& request);
    bool IsOpen() const { return m_open; }
    CEditorControl& TextControl() { return *m_control; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    bool PreTranslateKey(const platform::ui::KeyEvent& event) override;
    bool PreTranslateMouse(const platform::ui::MouseEvent& event) override;

    // SaveMailHost
    MailDraft Draft() override;
    void SetRecipient(const std::string& name, const std::string& address) override;
    void FocusDestination() override;

    void Save();

private:
    // opening
    void SizeToTextWidth(const platform::ui::FontSpec& font);
    bool Prefill();
    void FillOwnAddresses(const core::AreaRecord& area);
    void FillSenderNames(const std::string& area_tag);
    void PrefillChange(const core::AreaRecord& area);
    bool PrefillWriting(const core::AreaRecord& area);
    // fields
    void RefreshTemplates();
    void PickSenderAka();
    void ApplyEntry(int entry);
    void ApplyOptions();
    void ResolveRecipient(bool from_to_field);
    void ResolveLeft(int left, int arrived);
    void OnSubjectChanged();
    void OnToFocus();
    void OnTextFocus();
    void ApplyGateway(const std::string& email);
    // commands and keys
    void RegisterCommands();
    void LayoutText();
    int TextRoom() const;  // pixels the text box may take at the largest size
    bool OnTextKey(const platform::ui::KeyEvent& event);
    void RunAddressBook();
    void InsertQuickText(int digit);
    void ImportText();
    void ImportBinary();
    void InsertMultimedia();
    void ChooseImport();
    void FindEmail();
    void ChangeToReceiver();
    void ShowContextMenu(const platform::ui::MouseEvent& event);
    void Finish();
    bool Netmail() const { return m_target == 0; }
    bool ChangeMode() const { return m_request.mode == EditorRequest::Mode::Change; }
    bool NewMail() const { return m_request.mode == EditorRequest::Mode::NewMail; }

    EditorEnvironment m_env;
    std::unique_ptr<CEditorControl> m_control;
    EditorRequest m_request;
    core::CurrentAreaState m_current;  // the reader's area and mail when the editor opened
    int m_target = 0;                  // the area written to
    std::string m_area_tag;
    std::string m_text_copy;  // the current mail's text (ANSI) for "Find email address"
    core::MailHeader m_header_copy;
    std::string m_answered_subject;
    std::string m_receiver_name, m_receiver_address;
    std::string m_kept_reply_line;
    std::string m_reply_argument;
    std::uint32_t m_reply_serial = 0;
    int m_header_index = -1, m_footer_index = -1;
    bool m_header_fixed = false, m_footer_fixed = false, m_text_fixed = false;
    bool m_focus_to_text = false;
    bool m_closing = false;
    bool m_open = false;
    int m_left_field = 0;   // To or the address, left for a control not yet known
    int m_text_height = 0;  // pixels of the text box now
    EntryOptions m_options;
    GroupProgress m_group;
    UuPending m_uu;  // the later parts of a UU-encoded file, stored behind the mail
};

}  // namespace reader
