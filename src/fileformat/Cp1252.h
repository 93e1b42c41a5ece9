#pragma once
// Declaration files are single bytes of the Windows-1252 code page; the store holds UTF-8.
// Texts cross between the two only here, as a record is read or composed.

#include <string>
#include <string_view>

namespace tevora::fileformat {

// Every byte becomes its character; the five bytes the code page leaves undefined keep their
// value as the control character of the same number, so nothing read is lost.
std::string cp1252ParaUtf8(std::string_view bytes);
// The same into `destino`, whose buffer is reused (a reading converts every field of every record).
void cp1252ParaUtf8(std::string_view bytes, std::string& destino);

// A character without a Windows-1252 form becomes its unaccented ASCII letter where there is
// one, else "?"; a malformed UTF-8 sequence becomes "?".
std::string utf8ParaCp1252(std::string_view texto);
// The same appended to `destino` (a recording converts every field of every record).
void utf8ParaCp1252(std::string_view texto, std::string& destino);

// Letters of the code page: A–Z, a–z and the accented and foreign letters above 127.
bool letraCp1252(unsigned char c);

} // namespace tevora::fileformat
