#include "recording/Selecao.h"

#include "store/Tabela.h"
#include "validation/Formatos.h"
#include "validation/Geral.h"

namespace tevora::recording {

using validacao::BrancosDireita;

std::string EstabelecimentoDoAno::linhaGravacao() const {
    return BrancosDireita(validacao::FormataInscricao(chave.inscricao, tipo), 18) + "  " + chave.prefixo + "  " +
           BrancosDireita(razao, 30) + "  " + vinculos;
}

std::string EstabelecimentoDoAno::linhaVerificacao() const {
    return BrancosDireita(validacao::FormataInscricao(chave.inscricao, tipo), 18) + "  " + chave.prefixo + "  " + razao;
}

std::vector<EstabelecimentoDoAno> EstabelecimentosDoAno(store::Banco& banco, const std::string& anoBase) {
    std::vector<EstabelecimentoDoAno> r;
    {
        store::Tabela emp = banco.abre("BD8EMP");
        auto c = emp.percorre({anoBase});
        while (c.proximo()) {
            const auto& e = c.registro();
            EstabelecimentoDoAno x;
            x.chave = {e["AnBase"], e["CoCgcCeiEstabelecimento"], e["NuPrefixoEstabelecimento"]};
            x.tipo = e["InInscrEstabelecimento"];
            x.razao = e["NoRazaoEstabelecimento"];
            x.vinculos = e["NuVinculosEstabelecimento"];
            x.declaraEmpregados = validacao::Apara(e["InKivoNegEstabelecimento"]) == "0";
            r.push_back(std::move(x));
        }
    }
    banco.fechaTudo();
    return r;
}

VinculosListados VinculosDoEstabelecimento(store::Banco& banco, const ChaveEstabelecimento& chave, int limite) {
    VinculosListados r;
    {
        store::Tabela vinc = banco.abre("BD8VINC");
        const std::vector<std::string> prefixo{chave.anBase, chave.inscricao, chave.prefixo};
        r.total = vinc.conta(prefixo);
        const auto& indice = vinc.definicao().indices.front();
        auto c = vinc.percorre(prefixo);
        while (static_cast<int>(r.vinculos.size()) < limite && c.proximo()) {
            const auto& v = c.registro();
            VinculoListado x;
            for (const auto& campo : indice.campos) x.chave.push_back(v[campo]);
            x.linha = validacao::FormataPis(v["CoPisPasepEmpregado"]) + "  " +
                      validacao::FormataData(v["DaAdmissaoEmpregado"]) + "  " + v["NoEmpregado"];
            r.vinculos.push_back(std::move(x));
        }
    }
    banco.fechaTudo();
    return r;
}

} // namespace tevora::recording
