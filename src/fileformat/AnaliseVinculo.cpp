// The te8Vinc row of a bond record.

#include "fileformat/AnaliseExecucao.h"

#include "fileformat/Cp1252.h"
#include "store/Referencias.h"

#include <algorithm>
#include <cctype>

namespace tevora::fileformat::detalhe {

namespace {

using D = TArquivoKivoTipoDois;

std::string_view apara(std::string_view s) {
    auto i = s.find_first_not_of(' ');
    if (i == std::string_view::npos) return {};
    return s.substr(i, s.find_last_not_of(' ') - i + 1);
}

// What a previous year's bond leaves behind in an import: its yearly figures.
struct Zerado {
    int slot;
    const char* valor;
};
const Zerado kAnoAnterior[] = {
    {D::VaSalContratualEmpregado, "000000000"},
    {D::VaJaneiroEmpregado, "000000000"},
    {D::VaFevereiroEmpregado, "000000000"},
    {D::VaMarcoEmpregado, "000000000"},
    {D::VaAbrilEmpregado, "000000000"},
    {D::VaMaioEmpregado, "000000000"},
    {D::VaJunhoEmpregado, "000000000"},
    {D::VaJulhoEmpregado, "000000000"},
    {D::VaAgostoEmpregado, "000000000"},
    {D::VaSetembroEmpregado, "000000000"},
    {D::VaOutubroEmpregado, "000000000"},
    {D::VaNovembroEmpregado, "000000000"},
    {D::VaDezembroEmpregado, "000000000"},
    {D::Va13AdiantamentoEmpregado, "000000000"},
    {D::Va13ParcelaFinalEmpregado, "000000000"},
    {D::VaAvisoPrevioEmpregado, "000000000"},
    {D::Me13AdiantamentoEmpregado, "00"},
    {D::Me13ParcelaFinalEmpregado, "00"},
    {D::VaGlobalFerias, "00000000"},
    {D::VaGlobalBcoHoras, "00000000"},
    {D::VaGlobalDissidio, "00000000"},
    {D::VaGlobalGratificacoes, "00000000"},
    {D::VaGlobalMultas, "00000000"},
    {D::VaGlobalPrimAssociativa, "00000000"},
    {D::VaGlobalSegAssociativa, "00000000"},
    {D::VaGlobalSindical, "00000000"},
    {D::VaGlobalAssistencial, "00000000"},
    {D::VaGlobalConfederativa, "00000000"},
    {D::CoDeficienteFisico, ""},
    {D::InDeficienteFisico, ""},
    {D::InSindicalizadoVinculo, "2"},
    {D::CoMotivoPrimAfas, ""},
    {D::DaInicioprimeiroAfas, ""},
    {D::DaFinalPrimeiroAfas, ""},
    {D::CoMotivoSeguAfas, ""},
    {D::DaInicioSegundoAfas, ""},
    {D::DaFinalSegundoAfas, ""},
    {D::CoMotivoTercAfas, ""},
    {D::DaInicioTerceiroAfas, ""},
    {D::DaFinalTerceiroAfas, ""},
    {D::QtDiasAfas, ""},
    {D::HoTrabalhadasJaneiro, ""},
    {D::HoTrabalhadasFevereiro, ""},
    {D::HoTrabalhadasMarco, ""},
    {D::HoTrabalhadasAbril, ""},
    {D::HoTrabalhadasMaio, ""},
    {D::HoTrabalhadasJunho, ""},
    {D::HoTrabalhadasJulho, ""},
    {D::HoTrabalhadasAgosto, ""},
    {D::HoTrabalhadasSetembro, ""},
    {D::HoTrabalhadasOutubro, ""},
    {D::HoTrabalhadasNovembro, ""},
    {D::HoTrabalhadasDezembro, ""},
    {D::CoCNPJPrimAssociativa, ""},
    {D::CoCNPJSegAssociativa, ""},
    {D::CoCNPJSindical, ""},
    {D::CoCNPJAssistencial, ""},
    {D::CoCNPJConfederativa, ""},
    {D::QtCompBcoHoras, ""},
    {D::QtCompDissidio, ""},
    {D::QtCompGratificacoes, ""},
};

// Columns a description is copied into, from the second column of its reference table.
struct Descricao {
    int slot;
    const char* tabela;
    const char* coluna;
};
const Descricao kDescricoes[] = {
    {D::CoNacionalidade, "TB8NACIO", "TxtNacionalidade"},
    {D::CoInstrucao, "TB8INSTR", "TxtInstrucao"},
    {D::CoTipoRaca, "TB8RACA", "TxtRaca"},
    {D::CoTipoAdmissao, "TB8TPADM", "TxtAdmisao"},
    {D::CoCbo, "TB8CBO", "TxtCBO"},
    {D::CoTipoSalarioContratual, "TB8TPSAL", "TxtSalario"},
    {D::CoVinculo, "TB8VINC", "TxtVinculo"},
    {D::CoCausaDesligamento, "TB8DESL", "TxtDesligamento"},
};

// Descriptions are cut to 100 characters (never inside a UTF-8 sequence).
std::string cem(std::string s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (n++ == 100) {
            s.resize(i);
            break;
        }
    }
    return s;
}

} // namespace

void Execucao::montaVinculo(std::string_view r) {
    const auto& d = layout_.dois;
    for (size_t i = 0; i < vinc_.tamanho(); ++i)
        vinc_.defineValor(i, {});
    for (int i = 0; i < D::Count; ++i) {
        int coluna = colunaDois_[static_cast<size_t>(i)];
        if (coluna >= 0) vinc_.defineValor(static_cast<size_t>(coluna), campo(r, d[i]));
    }
    vinc_.define("NoEmpregado", cp1252ParaUtf8(apara(Extrai(r, d[D::NoEmpregado]))));
    vinc_.define("NuSequencialRegistro", campo(r, d[D::Sequencial]));
    vinc_.define("AnBase", anoArmazenar_);
    vinc_.define("CoCgcVinculado", vinculadoAtual_);
    vinc_.define("InInscrEstabelecimento", inscricaoTipoAtual_);
    for (const Descricao& x : kDescricoes)
        vinc_.define(x.coluna, cem(descricao(x.tabela, Extrai(r, d[x.slot]))));

    std::string municipio = cp1252ParaUtf8(apara(Extrai(r, d[D::CoMunicipioTrabalho])));
    if (const auto* linha = municipio.empty() ? nullptr : referencias_.busca("TB8MUNIC", municipio)) {
        vinc_.define("NoMunicipioTrabalho",
                     cem(linha->valores.size() > 1 ? linha->valores[1] : std::string()));
        if (const auto* uf = referencias_.busca("TBUF", municipio.substr(0, 2));
            uf && uf->valores.size() > 1) {
            std::string sigla = uf->valores[1];
            std::transform(sigla.begin(), sigla.end(), sigla.begin(),
                           [](unsigned char c) { return std::toupper(c); });
            vinc_.define("SgUfTrabalho", sigla);
        }
    }

    if (parametros_.modoImportacao && anoArmazenar_ != parametros_.anoBase) {
        for (const Zerado& z : kAnoAnterior) {
            int coluna = colunaDois_[static_cast<size_t>(z.slot)];
            if (coluna >= 0) vinc_.defineValor(static_cast<size_t>(coluna), z.valor);
        }
    }
}

} // namespace tevora::fileformat::detalhe
