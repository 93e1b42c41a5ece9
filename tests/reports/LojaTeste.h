#pragma once
// A small declaration keyed straight into the store of a copy of the data folder: establishments
// and bonds of a base year, filled with valid-looking values, all written in one transaction.

#include "store/Banco.h"
#include "store/Tabela.h"

#include <string>
#include <utility>
#include <vector>

namespace tevora::teste {

struct VinculoTeste {
    std::string pis = "12011122233";
    std::string nome = "JOAO DA SILVA";
    std::string admissao = "01022005";
    std::string uso = "";
    std::string desligamento = "0000";
    std::string salario = "000123456";
    std::string nascimento = "";                               // DDMMAAAA; not stored when empty
    std::vector<std::pair<std::string, std::string>> outros{}; // further columns and their values
};

struct EstabelecimentoTeste {
    std::string ano = "2009";
    std::string inscricao = "11222333000181";
    std::string prefixo = "00";
    std::string tipo = "1";
    std::string razao = "EMPRESA EXEMPLO LTDA";
    std::string encerramento = "00000000";
    std::vector<VinculoTeste> vinculos;
};

inline void GravaLoja(store::Banco& banco, const std::vector<EstabelecimentoTeste>& estabs,
                      bool comResponsavel = true) {
    store::Transacao t(banco, {"BD8EMP", "BD8VINC", "BD8RESP"});
    store::Tabela emp = banco.abre("BD8EMP");
    store::Tabela vinc = banco.abre("BD8VINC");
    store::Tabela resp = banco.abre("BD8RESP");
    if (comResponsavel) {
        auto r = resp.novo();
        r.define("CoCgcCeiResponsavel", "12345678000195");
        r.define("InInscrResponsavel", "1");
        r.define("NoResponsavelArquivo", "CONTABIL EXEMPLO LTDA");
        r.define("NoResponsavelDeclaracao", "MARIA DA SILVA");
        r.define("CoCpfResponsavel", "52998224725");
        r.define("CoCepRespArquivo", "01001000");
        r.define("NuFoneDDD", "11");
        r.define("NuFoneAssinante", "32223333");
        r.define("NuLogradouroRespArquivo", "001000");
        resp.insere(r);
    }
    for (const auto& e : estabs) {
        auto r = emp.novo();
        r.define("AnBase", e.ano);
        r.define("CoCgcCeiEstabelecimento", e.inscricao);
        r.define("NuPrefixoEstabelecimento", e.prefixo);
        r.define("InInscrEstabelecimento", e.tipo);
        r.define("NoRazaoEstabelecimento", e.razao);
        r.define("CoCgcVinculado", "00000000000000");
        r.define("EdEstabelecimento", "RUA DAS FLORES");
        r.define("NuEnderecoEstabelecimento", "000100");
        r.define("CoCepEstabelecimento", "01001000");
        r.define("CoMunicipio", "3550308");
        r.define("NoMunicEstabelecimento", "SAO PAULO");
        r.define("SgUf", "SP");
        r.define("InEncerramentoAtividade", e.encerramento == "00000000" ? "2" : "1");
        r.define("DaEncerramentoAtividade", e.encerramento);
        r.define("PoServicoProprio", "050");
        r.define("PoAdmCozinha", "000");
        emp.insere(r);
        long seq = 0;
        for (const auto& v : e.vinculos) {
            auto b = vinc.novo();
            b.define("AnBase", e.ano);
            b.define("CoCgcCeiEstabelecimento", e.inscricao);
            b.define("NuPrefixoEstabelecimento", e.prefixo);
            b.define("InInscrEstabelecimento", e.tipo);
            b.define("CoCgcVinculado", "00000000000000");
            b.define("CoPisPasepEmpregado", v.pis);
            b.define("NoEmpregado", v.nome);
            for (const auto& [coluna, valor] : v.outros) b.define(coluna, valor);
            b.define("DaAdmissaoEmpregado", v.admissao);
            b.define("NuSequencialRegistro", std::to_string(++seq));
            b.define("TxUsoEmpregado", v.uso);
            b.define("DaDesligamentoEmpregado", v.desligamento);
            b.define("CoCbo", "252105");
            b.define("VaSalContratualEmpregado", v.salario);
            static const char* meses[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                          "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
            for (int m = 0; m < 12; ++m)
                b.define(std::string("Va") + meses[m] + "Empregado",
                         "0001234" + std::string(m < 9 ? "0" : "") + std::to_string(m + 1));
            vinc.insere(b);
        }
    }
    t.confirma();
}

} // namespace tevora::teste
