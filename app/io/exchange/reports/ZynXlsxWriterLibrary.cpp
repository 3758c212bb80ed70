/*
 * Loads libxlsxwriter on first use and fills one table of function pointers that all callers
 * share. Get runs Load a single time, and Load either resolves every function or reports failure,
 * so a caller never sees a half-filled table.
 */
#include "io/exchange/reports/ZynXlsxWriterLibrary.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynLogWriter.h"

#include <QString>

#include <dlfcn.h>

namespace {

template <typename F> bool Resolve(void* handle, const char* name, F& function)
{
    // F is deduced from the table member, so the symbol takes the type declared in xlsxwriter.h.
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}

bool Load(ZynXlsxWriterLibrary& api)
{
    void* handle = dlmopen(LM_ID_NEWLM, TARVEK_XLSXWRITER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Read now, because the next dlmopen replaces the loader's error text and the log line
        // needs both.
        const QString byName = QString::fromLocal8Bit(dlerror());
        // The file the build found, where the loader's search does not reach it.
        handle = dlmopen(LM_ID_NEWLM, TARVEK_XLSXWRITER_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
                QStringLiteral("Workbook writer not loaded: %1; %2")
                    .arg(byName, QString::fromLocal8Bit(dlerror())));
            return false;
        }
    }
#define ZYN_RESOLVE(name) Resolve(handle, #name, api.name)
    const bool complete = ZYN_RESOLVE(workbook_new_opt) && ZYN_RESOLVE(workbook_add_worksheet)
        && ZYN_RESOLVE(workbook_add_format) && ZYN_RESOLVE(workbook_close)
        && ZYN_RESOLVE(format_set_font_name) && ZYN_RESOLVE(format_set_font_size)
        && ZYN_RESOLVE(format_set_bold) && ZYN_RESOLVE(format_set_num_format_index)
        && ZYN_RESOLVE(format_set_align) && ZYN_RESOLVE(format_set_text_wrap)
        && ZYN_RESOLVE(worksheet_write_string) && ZYN_RESOLVE(worksheet_write_number)
        && ZYN_RESOLVE(worksheet_write_blank) && ZYN_RESOLVE(worksheet_merge_range)
        && ZYN_RESOLVE(lxw_strerror);
#undef ZYN_RESOLVE
    // The && chain stops at the first missing symbol, leaving later members null.
    if (!complete) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Workbook writer %1 lacks a function")
                .arg(QString::fromLatin1(TARVEK_XLSXWRITER_LIBRARY)));
        dlclose(handle);
    }
    // Loaded for the life of the program.
    return complete;
}

} // namespace

const ZynXlsxWriterLibrary* ZynXlsxWriterLibrary::Get()
{
    // Function-local statics are initialised once, even with several threads calling. A failed
    // load is remembered too: later calls return null without trying again.
    static ZynXlsxWriterLibrary api {};
    static const bool loaded = Load(api);
    return loaded ? &api : nullptr;
}
