#pragma once
// Writing a report to a PDF file, for callers that hold no Qt types (the command line): the
// renderer runs on Qt's offscreen platform when no application exists yet.

#include "reports/Documento.h"

#include <filesystem>

namespace tevora::relatorios::ui {

// Writes the report as a PDF file; false when the file cannot be written. `paginas`, when
// given, receives the page count.
bool GravaPdf(Documento& doc, const std::filesystem::path& arquivo, int* paginas = nullptr);

} // namespace tevora::relatorios::ui
