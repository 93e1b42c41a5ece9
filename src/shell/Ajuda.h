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
// The pages of the establishment's fields, found by `paginaAjuda` after the general ones.
std::vector<PaginaAjuda> paginasAjudaEstabelecimento();
// The pages of the responsible's own fields, of the employee screen's pages and of the browsers.
std::vector<PaginaAjuda> paginasAjudaEmpregado();
// The page of a topic; the contents page for a topic without one.
const PaginaAjuda& paginaAjuda(int topico);

} // namespace tevora::shell
