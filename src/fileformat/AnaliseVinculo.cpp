// The te8Vinc row of a bond record.

#include "fileformat/AnaliseExecucao.h"

#include "fileformat/Cp1252.h"
#include "store/Referencias.h"

#include <algorithm>
#include <cctype>
#include <iterator>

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
// Written over the bond's columns only in import mode when the stored year differs from the chosen
// one. Entries whose field has no column are skipped.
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
// Order matters: entry i fills colunasVinculo_.descricoes[i], an array of eight, matching these
// eight entries.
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

} // namespace

// Must run before the first bond. Column names are resolved once, and a missing one becomes -1.
// Columns written by a field or by name are marked; the rest go to vinculoSemCampo_ for
// montaVinculo to empty. The municipality name and state columns are left unmarked, so each bond
// empties them before possibly writing them.
void Execucao::preparaVinculo() {
    const store::ColunasTabela& colunas = *ColunasDeTrabalho("te8Vinc");
    auto posicao = [&](const char* nome) {
        size_t p = colunas.posicao(nome);
        return p == store::ColunasTabela::npos ? -1 : static_cast<int>(p);
    };
    auto& c = colunasVinculo_;
    c.noEmpregado = posicao("NoEmpregado");
    c.sequencial = posicao("NuSequencialRegistro");
    c.anBase = posicao("AnBase");
    c.vinculado = posicao("CoCgcVinculado");
    c.inscricao = posicao("InInscrEstabelecimento");
    c.noMunicipio = posicao("NoMunicipioTrabalho");
    c.sgUf = posicao("SgUfTrabalho");
    for (size_t i = 0; i < std::size(kDescricoes); ++i) c.descricoes[i] = posicao(kDescricoes[i].coluna);

    std::vector<bool> escrita(colunas.lista().size());
    auto marca = [&](int coluna) {
        if (coluna >= 0) escrita[static_cast<size_t>(coluna)] = true;
    };
    for (int coluna : colunaDois_) marca(coluna);
    for (int coluna : {c.noEmpregado, c.sequencial, c.anBase, c.vinculado, c.inscricao}) marca(coluna);
    for (int coluna : c.descricoes) marca(coluna);
    vinculoSemCampo_.clear();
    for (size_t i = 0; i < escrita.size(); ++i)
        if (!escrita[i]) vinculoSemCampo_.push_back(i);
}

void Execucao::montaVinculo(std::string_view r) {
    const auto& d = layout_.dois;
    const auto& c = colunasVinculo_;
    auto poe = [&](int coluna, std::string_view valor) {
        if (coluna >= 0) vinc_.copiaValor(static_cast<size_t>(coluna), valor);
    };
    // Every other column is written below, whatever the record holds.
    for (size_t i : vinculoSemCampo_) vinc_.copiaValor(i, {});
    // Raw fields go in first. The name is then overwritten trimmed, and the establishment's stored
    // year, linked code and inscription follow.
    for (int i = 0; i < D::Count; ++i) poeTexto(vinc_, colunaDois_[static_cast<size_t>(i)], Extrai(r, d[i]));
    poeTexto(vinc_, c.noEmpregado, apara(Extrai(r, d[D::NoEmpregado])));
    poeTexto(vinc_, c.sequencial, Extrai(r, d[D::Sequencial]));
    poe(c.anBase, anoArmazenar_);
    poe(c.vinculado, vinculadoAtual_);
    poe(c.inscricao, inscricaoTipoAtual_);
    for (size_t i = 0; i < std::size(kDescricoes); ++i)
        poe(c.descricoes[i], descricaoCurta(kDescricoes[i].tabela, Extrai(r, d[kDescricoes[i].slot])));

    // The municipality code is trimmed. Name and state are written only when the code exists in
    // TB8MUNIC, with the state found from its first two characters and uppercased. Otherwise both
    // columns stay empty from the clearing step.
    std::string municipio = cp1252ParaUtf8(apara(Extrai(r, d[D::CoMunicipioTrabalho])));
    if (!municipio.empty() && referencias_.existe("TB8MUNIC", municipio)) {
        poe(c.noMunicipio, descricaoCurta("TB8MUNIC", municipio));
        std::string sigla = descricao("TBUF", municipio.substr(0, 2));
        std::transform(sigla.begin(), sigla.end(), sigla.begin(), [](unsigned char x) { return std::toupper(x); });
        poe(c.sgUf, sigla);
    }

    // This runs last, so the zeroed figures replace whatever the record held in those columns.
    if (parametros_.modoImportacao && anoArmazenar_ != parametros_.anoBase) {
        for (const Zerado& z : kAnoAnterior) poe(colunaDois_[static_cast<size_t>(z.slot)], z.valor);
    }
}

} // namespace tevora::fileformat::detalhe
