#pragma once
// The help pages compiled into the program, by topic number.

#include <string>
#include <vector>

namespace tevora::shell {

inline constexpr int kTopicoConteudo = 0;
inline constexpr int kTopicoComoFazer = 10;

struct PaginaAjuda {
    int topico;
    std::string titulo;
    std::string html;
};

const std::vector<PaginaAjuda>& paginasAjuda();
// The page of a topic; the contents page for a topic without one.
const PaginaAjuda& paginaAjuda(int topico);

} // namespace tevora::shell
