#pragma once
// The lines the maintenance wizards list: one per establishment of the base year (drop-down
// lists) and one per bond of an establishment (check lists), and the reading of both.

#include "maintenance/Manutencao.h"
#include "store/Banco.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tevora::manutencao {

// An establishment line: the inscription formatted for its type in 18 characters, two blanks,
// the prefix, two blanks, the company name. The line keeps the values it was made from.
struct LinhaEstabelecimento {
    std::string texto;
    std::string inscricao; // as stored
    std::string prefixo;
    std::string razaoSocial;
    std::string tipo; // InInscrEstabelecimento
};

std::string TextoLinhaEstabelecimento(std::string_view inscricao, std::string_view tipo, std::string_view prefixo,
                                      std::string_view razaoSocial);
// The establishments of the base year declared with employees (or all of them), in the store's
// order.
std::vector<LinhaEstabelecimento> LinhasEstabelecimentos(store::Banco& banco, std::string_view anBase,
                                                         bool soComEmpregados = true);

// The inscription of a line in its 14-digit form: characters 1–18 without blanks, ".", "/" and
// "-"; twelve digits get "00" in front.
std::string InscricaoDaLinha(std::string_view texto);

enum class Ordem { PisPasep, Nome };

// PIS/PASEP order: formatted PIS, admission date, name. Name order: the name in 52 characters,
// formatted PIS, admission date. Two blanks between the parts.
std::string TextoLinhaVinculo(const LinhaVinculo& v, Ordem ordem);

// The bonds of one establishment in the chosen order, read a window at a time: only the lines
// in view are held, whatever the size of the declaration.
class ListaVinculos {
public:
    ListaVinculos(store::Banco& banco, ChaveEstabelecimento estab, Ordem ordem);

    std::int64_t total();
    // Up to `n` lines after the last one read (from the first one on the first call).
    std::vector<LinhaVinculo> proximas(int n);
    bool fim() const { return fim_; }
    // Reads again from the first line.
    void reinicia();

private:
    store::Banco& banco_;
    ChaveEstabelecimento estab_;
    Ordem ordem_;
    std::string ultimaChave_;
    std::int64_t ultimoRid_ = -1;
    bool fim_ = false;
};

} // namespace tevora::manutencao
