#include "basetool/tool_boxes.h"

#include <cassert>

#include "basetool/tool_text.h"
#include "platform/ui/box_style.h"
#include "platform/ui/message_box.h"

namespace basetool {
namespace {

namespace ui = platform::ui;

constexpr unsigned kError = ui::kMbIconStop | ui::kMbOk;
// The program's title: the caption of the general errors, which the tool reports in English as they come.
constexpr const char* kTitle = "VESKTool";

// clang-format off
constexpr ToolBox kBoxes[] = {
    // General errors of files and conversions.
    {"CannotOpenFile", "Cannot open file %s", kTitle, kError},
    {"CannotCreateFile", "Cannot create file %s", kTitle, kError},
    {"StreamReadError", "Stream read error", kTitle, kError},
    {"NotAnInteger", "'%s' is not a valid integer value", kTitle, kError},
    {"NotADate", "'%s' is not a valid date and time", kTitle, kError},
    // The area list.
    {"AreaListDamaged", "Файл поврежден или неверный формат файла.", "(Нецелое число описаний областей)", kError},
    // Start-up and close.
    {"VeskRunning",
     "Обнаружена запущенная программа VESK\nЗакройте VESK и повторите попытку запуска утилиты VESKTool.\n"
     "Продолжить выполнение утилиты (крайне не рекомендуется)?",
     "Запуск VESKTool", ui::kMbIconStop | ui::kMbYesNo | ui::kMbDefButton2},
    {"BaseInUse",
     "Обнаружена запущенная программа VESK\nЗакройте VESK и повторите попытку.", "VESKTool", kError},
    {"ArchivePathUnknown",
     "Путь к базе неизвестен. Запустите VESKTool без параметров и откройте файл AREAS.WWD",
     "VESKTool - Ошибка архивации базы", kError},
    {"SaveBeforeExit", "Сохранить файл описания областей перед выходом?", "Подтверждение выхода из программы",
     ui::kMbIconQuestion | ui::kMbYesNo},
    // The message buffer.
    {"BufferLeftOver",
     "Вероятно, работа с VESKTool была завершена с ошибкой. Письма, содержащиеся в буфере, вновь доступны через "
     "буфера писем",
     "Обнаружены письма в буфере писем", ui::kMbIconExclamation | ui::kMbOk},
    // The main window.
    {"BadBaseName", "Имя файлов базы писем %s должно состоять из восьми цифр", "Сохранение описания области",
     kError},
    {"DeleteArea", "Удалить текущее описание области?", "Удаление описаний областей",
     ui::kMbIconQuestion | ui::kMbYesNo},
    {"DeleteAreaFiles", "Удалить базу писем выделенной области?", "Удаление баз писем областей",
     ui::kMbIconQuestion | ui::kMbYesNo | ui::kMbDefButton2},
    {"InsertNetmail", "Вы действительно хотите вставить NETMAIL в начало списка областей?", "Вставка NETMAIL",
     ui::kMbIconQuestion | ui::kMbYesNo},
    {"InsertLocalmail", "Вы действительно хотите вставить LOCALMAIL на второе место списка областей?",
     "Вставка LOCALMAIL", ui::kMbIconQuestion | ui::kMbYesNo},
    {"NetmailAlready", "Область NETMAIL уже является первой", "Попытка создания NETMAIL", kError},
    {"LocalmailAlready", "Область LOCALMAIL уже является второй", "Попытка создания LOCALMAIL", kError},
    {"TruncateAreas", "Вы действительно хотите удалить\nописания всех областей после %s?",
     "Запрос на обрезку файлов", ui::kMbIconQuestion | ui::kMbYesNo},
    {"EraseArea",
     "Внимание!!! Все сообщения из текущей области будут удалены! Создать файл отката?", "Подтверждение удаления",
     ui::kMbIconExclamation | ui::kMbYesNoCancel},
    {"EraseRenameFailed", "Невозможно переименовать файл %s", "Ошибка удаления писем", kError},
    {"EraseDeleteFailed", "Невозможно удалить файл %s", "Ошибка удаления писем", kError},
    {"RebuildAsk", "Файл заголовков %s для области %s существует. Вы уверены, что его нужно заменить?",
     "Восстановление *.hdr из *.mes", ui::kMbIconExclamation | ui::kMbYesNoCancel},
    {"RebuildCancelled", "Операция прервана пользователем", "Восстановление *.hdr из *.mes",
     ui::kMbIconInformation | ui::kMbOk},
    {"RebuildNoText", "Файла базы писем %s области %s не существует", "Прерывание операции", kError},
    {"RebuildCannotOpen", "При открытии файлов произошла ошибка.", "Прерывание работы", kError},
    {"RebuildFailed", "Ошибка при создании файла заголовков области %s", "Прерывание работы", kError},
    {"RebuildNotRenamed", "Ошибка переименования временного файла", "Операция прервана", kError},
    {"RebuildDone", "Перенос заголовков из *.MES в *.HDR прошел успешно", "Создание из файла *.MES файл *.HDR",
     ui::kMbIconInformation | ui::kMbOk},
    {"SubscribersNotWritten", "Невозможно записать файл %s", "Ошибка записи файла", kError},
    {"SubscribersDone", "Пожалуйста, проверьте созданный список подписчиков на адреса роботов",
     "VESKTool - Завершение создания списка подписчиков", ui::kMbIconInformation | ui::kMbOk},
    // The header editor and its commands on whole areas.
    {"HdrFilesMissing",
     "Один или оба файлов базы писем не существует(ют). Вероятно, база писем безвозвратно испорчена. Операция "
     "прервана",
     "Ошибка открытия базы писем", kError},
    {"HdrBaseUnavailable",
     "Невозможно открыть файл базы. Вероятно, сейчас запущена VESK.\nЗакройте VESK и повторите попытку",
     "Недоступна база", kError},
    {"HdrEmpty", "База писем текущей области пуста", "Нет писем в базе", ui::kMbIconExclamation | ui::kMbOk},
    {"HdrTooShort", "Файл заголовков слишком короткий", "Ошибка файла заголовков", kError},
    {"HdrDamaged", "Файл заголовков поврежден", "Ошибка в файле заголовков", kError},
    {"HdrNoHeader",
     "Поврежден файл заголовков базы писем. Текущее и последующие письма, вероятно, безвозвратно повреждены",
     "Ошибка чтения заголовка письма", kError},
    {"HdrFieldWarnings", "%s", "Ошибка в полях заголовков", ui::kMbIconExclamation | ui::kMbOk},
    {"HdrShowFailed",
     "При попытке отображения письма произошла ошибка. Вероятно, заголовок письма поврежден. См. справку, топик "
     "\"Действия при ошибке открытия базы писем\"",
     "Ошибка обработки заголовка письма", kError},
    {"HdrTagMismatch",
     "Несоответствие названия области в файле описания %s с полем \"Область\" %s\nВставить значение из описания "
     "области?",
     "Некорректное значение поля", ui::kMbIconExclamation | ui::kMbYesNoCancel},
    {"HdrTagMismatchExit",
     "Несоответствие названия области в файле описания %s с полем \"Область\" %s\nВставить значение из описания "
     "области?",
     "Некорректное значение поля", ui::kMbIconExclamation | ui::kMbYesNo},
    {"HdrSaveFailed",
     "При сохранении изменений в базе произошла непредвиденная ошибка. Проверьте правильность полей заголовка "
     "письма",
     "Ошибка сохранения", kError},
    {"HdrBeyond", "Адрес %s выходит за пределы файла базы писем %s", "Нет указанной позиции", kError},
    {"HdrNotFound", "Искомая строка не найдена", "Строка не найдена", ui::kMbIconExclamation | ui::kMbOk},
    {"CutAsk", "Удалить все сообщения после текущего?", "Отсечение базы", ui::kMbIconExclamation | ui::kMbYesNo},
    {"DeleteMailsAsk", "Удалить выделенные сообщения?", "Физическое удаление сообщения",
     ui::kMbIconExclamation | ui::kMbYesNo},
    {"CutTempFailed", "Ошибка создания временных файлов", "Ошибка выполнения отсечения", kError},
    {"CutReadFailed",
     "Ошибка чтения заголовка письма. Вероятно, заголовок поврежден. Попробуйте повторить отсечение на "
     "предыдущем письме. Операция прервана",
     "Ошибка чтения заголовка письма", kError},
    {"CutCopyFailed", "Ошибка копирования писем из базы", "Ошибка выполнения отсечения", kError},
    {"CutNotReplaced", "Невозможно переименовать файл %s_\nОперация прервана", "Ошибка удаления старой копии файла",
     kError},
    {"ImportMissing", "Файл %s не существует", "Ошибка открытия файла для импорта", kError},
    {"ImportEmptyBase", "База писем пуста", "Невозможно выполнить импорт", kError},
    {"ImportCannotOpen", "Невозможно открыть файл для импорта", "Ошибка импорта", kError},
    {"ImportFailed", "При попытке импорта сообщений из ZVMF-файла произошла ошибка. Операция прервана",
     "Ошибка импорта из ZVMF-файла", kError},
    {"ImportArchiveFailed", "%s", "Ошибка импорта из ZVMF-файла", kError},
    // The check of areas.
    {"CheckWarning",
     "Внимание!!! Все изменения базы писем, внесенные в результате проверки базы, вы можете отменить, "
     "переименовав файлы в папке VESK\\MSGBASE вида *.bak в файлы * (расширение добавится) и не записав изменения "
     "в файл описания областей",
     "Предупреждение", ui::kMbIconExclamation | ui::kMbOk},
    {"CheckAddNetmail", "Первой областью должна быть NETMAIL. Добавить описание для этой области?",
     "Добавление NETMAIL в начало", ui::kMbIconQuestion | ui::kMbYesNo},
    {"CheckAddLocalmail", "Второй областью должна быть LOCALMAIL. Добавить описание для этой области?",
     "Добавление NETMAIL в начало", ui::kMbIconQuestion | ui::kMbYesNo},
    {"CheckDeleteArea", "Не найдено базы для области %s\nУдалить описание этой области?",
     "Удаление описания области", ui::kMbIconStop | ui::kMbYesNo},
    // Backup and restore of the base.
    {"BackupQuestion", "Вы действительно хотите заархивировать все базы писем?",
     "Создание нового архива всех баз писем", ui::kMbIconQuestion | ui::kMbYesNo},
    {"BackupRenameFailed", "Ошибка переименования временного архива", "Ошибка создания архивной копии базы писем",
     kError},
    {"BackupFailed", "%s", "Ошибка создания архивной копии базы писем", kError},
    {"ArchiveAbort", "Вы действительно хотите прервать текущую операцию?", "ЗАпрос на прерывание операции",
     ui::kMbIconQuestion | ui::kMbYesNo},
    {"RestoreAskFile", "Файл %s в архиве не относится к базе писем. Восстановить его?",
     "Восстановление базы из архива", ui::kMbIconQuestion | ui::kMbYesNo | ui::kMbDefButton2},
    {"RestoreRefused", "Файлы с путем в имени не восстанавливаются:\n%s", "Восстановление базы из архива",
     ui::kMbIconExclamation | ui::kMbOk},
    {"RestoreReplace", "Файлы базы писем в папке %s будут заменены файлами из архива (%s). Продолжить?",
     "Восстановление базы из архива", ui::kMbIconQuestion | ui::kMbYesNo | ui::kMbDefButton2},
    {"RestoreFailed", "%s", "Ошибка восстановления базы из архива", kError},
    {"CheckBackupQuestion", "Создать резервную архивную копию всех баз писем?", "Создание резервной архивной копии",
     ui::kMbIconQuestion | ui::kMbYesNo},
    {"CheckStop", "Вы действительно хотите прервать проверку?", "Подтверждение прерывания",
     ui::kMbIconQuestion | ui::kMbYesNo | ui::kMbDefButton2},
    {"CheckClearProtocol", "Вы действительно хотите очистить протокол работы?", "Подтверждение очистки протокола",
     ui::kMbIconQuestion | ui::kMbYesNo},
    {"CheckProtocolNotSaved", "Невозможно создать файл протокола", "Ошибка записи протокола", kError},
    {"RepairCannotOpen",
     "Невозможно открыть файлы базы писем. Проверьте доступность файлов на диске. Операция прервана",
     "Ошибка доступа к файлам базы писем", kError},
    {"RepairCannotCreate",
     "Невозможно создать временные файлы для проверки базы. Возможно, диск недоступен или защищен от записи",
     "Ошибка создания временных файлов", kError},
    {"RepairFailed", "При попытке исправления базы писем произошла непредвиденная ошибка. Операция прервана",
     "Ошибка проверки области", kError},
    {"RepairNotReplaced",
     "При переименовании файлов базы писем произошла ошибка. Вероятно, диск переполнен, защищен от записи или "
     "файлы блокированы",
     "Переименование файлов проверенной области", kError},
    // The export of areas.
    {"ExportCreateFolder", "Указанная папка не существует. Создать её?", "Создание папки для экспорта",
     ui::kMbIconExclamation | ui::kMbOkCancel},
    {"ExportCannotCreateFolder", "Невозможно создать папку. Проверьте доступность диска для записи",
     "Невозможно создать папку для экспорта", kError},
    {"ExportStop", "Прервать экспорт баз писем?", "Подтверждение прерывания экспорта",
     ui::kMbIconQuestion | ui::kMbYesNo | ui::kMbDefButton2},
    {"ExportIoError", "Ошибка открытия/создания файла. Проверьте доступность диска для записи",
     "Ошибка ввода/вывода", kError},
    {"ExportAppendAsk", "Файл %s уже существует. Дописать экспортируемые письма в конец архива базы?",
     "Дописать или перезаписать архив базы", ui::kMbIconQuestion | ui::kMbYesNo},
    {"ExportEmptyAsk", "Удалить базу писем области %s ?", "Подтверждение удаления базы писем",
     ui::kMbIconQuestion | ui::kMbYesNo},
    {"ExportClearProtocol", "Очистить протокол?", "Запрос на очистку протокола", ui::kMbIconQuestion | ui::kMbYesNo},
    // The archive editor.
    {"ZvmfNotFound", "Файл %s не найден", "Невозможно открыть архив базы писем", kError},
    {"ZvmfBadFormat", "Неверный формат файла %s", "Ошибка открытия ZVMF-файла", kError},
    {"ZvmfDeleteAsk", "Удалить выделенные письма?", "Физическое удаление писем из архива базы",
     ui::kMbIconQuestion | ui::kMbYesNo},
    {"ZvmfNoArchive", "Нет открытой архивной базы писем", "Нет открытого ZVMF-файла",
     ui::kMbIconExclamation | ui::kMbOk},
    {"ZvmfSaveAsk", "Изменения в файловом архиве не были сохранены.\n Сохранить?", "Сохранение архива базы",
     ui::kMbIconQuestion | ui::kMbYesNoCancel},
    {"ZvmfFailed", "%s", kTitle, kError},
};
// clang-format on

std::string Fill(std::string text, std::initializer_list<std::string_view> args)
{
    std::size_t from = 0;
    for (const std::string_view arg : args) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, arg);
        from = at + arg.size();
    }
    return text;
}

const ToolBox& BoxOf(std::string_view key)
{
    const ToolBox* box = FindToolBox(key);
    assert(box && "a box key of the table");
    return box ? *box : kBoxes[0];
}

}  // namespace

std::span<const ToolBox> ToolBoxes()
{
    return kBoxes;
}

const ToolBox* FindToolBox(std::string_view key)
{
    for (const ToolBox& box : kBoxes)
        if (key == box.key)
            return &box;
    return nullptr;
}

std::string ToolBoxText(std::string_view key, std::initializer_list<std::string_view> args)
{
    // The arguments are ANSI already: the text is spelt first and filled after.
    return Fill(ToolText(BoxOf(key).text), args);
}

std::string ToolBoxCaption(std::string_view key)
{
    return ToolText(BoxOf(key).caption);
}

int ShowToolBox(std::string_view key, std::initializer_list<std::string_view> args)
{
    return ui::ShowMessageBox(ToolBoxText(key, args), ToolBoxCaption(key), BoxOf(key).style);
}

}  // namespace basetool
