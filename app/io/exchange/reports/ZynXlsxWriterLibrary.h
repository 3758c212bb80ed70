// libxlsxwriter, loaded at run time into a link-map namespace of its own.
// Its zip container comes from libminizip, whose functions carry the same
// names as those QuaZip exports: linked into the program, one library would
// call the other's functions. In its own namespace each keeps its own.
#pragma once

#include <xlsxwriter.h>

struct ZynXlsxWriterLibrary
{
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_close) workbook_close;
    decltype(&::format_set_font_name) format_set_font_name;
    decltype(&::format_set_font_size) format_set_font_size;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::format_set_num_format_index) format_set_num_format_index;
    decltype(&::format_set_align) format_set_align;
    decltype(&::format_set_text_wrap) format_set_text_wrap;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_blank) worksheet_write_blank;
    decltype(&::worksheet_merge_range) worksheet_merge_range;
    decltype(&::lxw_strerror) lxw_strerror;

    // The loaded library, or null (logged once) when it cannot be loaded.
    static const ZynXlsxWriterLibrary* Get();
};
