#include "support/Declaracao.h"

#include "store/Referencias.h"

#include <cstdio>
#include <fstream>

namespace tevora::teste {

namespace {

using Z = fileformat::TArquivoKivoTipoZero;
using U = fileformat::TArquivoKivoTipoUm;
using D = fileformat::TArquivoKivoTipoDois;
using C = fileformat::TArquivoKivoTipoNove;

std::string seis(long n) {
    char b[32];
    std::snprintf(b, sizeof b, "%06ld", n);
    return b;
}

} // namespace

Declaracao::Declaracao(bool anterior) : ano_(anterior ? "2008" : "2009") {
    if (anterior)
        fileformat::CarregaLayoutAnterior(layout_);
    else
        fileformat::CarregaLayoutAtual(layout_);
}

std::string Declaracao::novo(char tipo) {
    std::string r(fileformat::kTamanhoRegistro, ' ');
    fileformat::Coloca(r, layout_.zero[Z::Sequencial], seis(static_cast<long>(registros.size()) + 1));
    fileformat::Coloca(r, layout_.zero[Z::CoCgcCeiEstabelecimento], inscricao_);
    fileformat::Coloca(r, layout_.zero[Z::NuPrefixoEstabelecimento], prefixo_);
    r[22] = tipo;
    return r;
}

void Declaracao::poe(size_t indice, int posicao, const std::string& valor) {
    registros.at(indice).replace(static_cast<size_t>(posicao - 1), valor.size(), valor);
}

Declaracao& Declaracao::cabecalho(const std::string& inscricao, const std::string& prefixo) {
    inscricao_ = inscricao;
    prefixo_ = prefixo;
    std::string r = novo('0');
    const auto& z = layout_.zero;
    auto poe = [&](int slot, const std::string& v) { fileformat::Coloca(r, z[slot], v); };
    poe(Z::InReciboParaRespArquivo, "1");
    poe(Z::CoCgcCeiResponsavel, "  " + std::string(kCnpjC).substr(0, 12));
    poe(Z::InInscrResponsavel, "1");
    poe(Z::NoResponsavelArquivo, "  CONTABIL EXEMPLO LTDA");
    poe(Z::EdLogradouroRespArquivo, "RUA DAS FLORES");
    poe(Z::NuLogradouroRespArquivo, "000100");
    poe(Z::NoBairroRespArquivo, "CENTRO");
    poe(Z::CoCepRespArquivo, "01001000");
    poe(Z::CoMunicipioRespArquivo, "3550308");
    poe(Z::NoMunicipioRespArquivo, "SAO PAULO");
    poe(Z::SgUfRespArquivo, "SP");
    poe(Z::NuFoneDDD, "11");
    poe(Z::NuFoneAssinante, "32223333");
    poe(Z::InRetificacao, "2");
    poe(Z::DaRetificacao, "00000000");
    poe(Z::DaGeracao, "15012010");
    poe(Z::TxEMailRespArquivo, "CONTATO@EXEMPLO.COM.BR");
    poe(Z::NoResponsavelDeclaracao, "MARIA DA SILVA");
    poe(Z::CoCpfResponsavel, "52998224725");
    poe(Z::CoCrea, "590123456789");
    poe(Z::DaNascimentoRespArquivo, "01011970");
    r.replace(356, 4, "0550");
    registros.push_back(r);
    return *this;
}

Declaracao& Declaracao::estabelecimento(const std::string& inscricao, const std::string& prefixo, bool semEmpregados) {
    inscricao_ = inscricao;
    prefixo_ = prefixo;
    std::string r = novo('1');
    const auto& u = layout_.um;
    auto poe = [&](int slot, const std::string& v) { fileformat::Coloca(r, u[slot], v); };
    poe(U::NoRazaoEstabelecimento, "  PADARIA BOA VISTA LTDA");
    poe(U::EdEstabelecimento, "AVENIDA PAULISTA");
    poe(U::NuEnderecoEstabelecimento, "001000");
    poe(U::TxComplemEstabelecimento, "SALA 1");
    poe(U::NoBairroEstabelecimento, "BELA VISTA");
    poe(U::CoCepEstabelecimento, "01310100");
    poe(U::CoMunicipio, "3550308");
    poe(U::NoMunicEstabelecimento, "SAO PAULO");
    poe(U::SgUf, "SP");
    poe(U::NuDDD, "11");
    poe(U::NuTelefone, "31112222");
    poe(U::TxEmailEstabelecimento, "PADARIA@EXEMPLO.COM.BR");
    poe(U::CoCnae2, "1091100");
    poe(U::CoNaturezaJuridica, "2062");
    poe(U::NuProprietEstabelecimento, "02");
    poe(U::MeDataBase, "05");
    poe(U::InInscrEstabelecimento, "1");
    poe(U::InKivoNegEstabelecimento, semEmpregados ? "1" : "0");
    poe(U::CoCgcVinculado, "000000000000");
    poe(U::AnBase, ano_);
    poe(U::InPorte, "2");
    poe(U::InOptanteSimples, "1");
    poe(U::InParticipaPAT, "X");
    poe(U::NuVinculoPatMenor5, "000003");
    poe(U::NuVinculoPatMaior5, "000001");
    poe(U::PoServicoProprio, "050");
    poe(U::PoCestaAlimento, "050");
    poe(U::InEncerramentoAtividade, "x");
    poe(U::DaEncerramentoAtividade, "31122009");
    poe(U::CoCNPJSindical, kCnpjB);
    poe(U::VaGlobalSindical, ano_ == "2008" ? "00012345" : "000012345");
    poe(U::InAtividadeAnoBase, "1");
    poe(U::InCentralizada, "2");
    poe(U::CoCNPJCentralizada, "00000000000000");
    poe(U::InSindicalizada, "1");
    poe(U::TxUsoEstabelecimento, "USO PROPRIO");
    registros.push_back(r);
    ++tipo1_;
    return *this;
}

Declaracao& Declaracao::vinculo(const std::string& pis, const std::string& nacionalidade) {
    std::string r = novo('2');
    const auto& d = layout_.dois;
    auto poe = [&](int slot, const std::string& v) { fileformat::Coloca(r, d[slot], v); };
    poe(D::CoPisPasepEmpregado, pis);
    poe(D::NoEmpregado, " JOSE DOS SANTOS");
    poe(D::DaNascimentoEmpregado, "10051980");
    poe(D::CoNacionalidade, nacionalidade);
    poe(D::AnChegadaEmpregado, nacionalidade == "10" ? "0000" : "2001");
    poe(D::CoInstrucao, "07");
    poe(D::CoCpfEmpregado, "11144477735");
    poe(D::NuCartTrabEmpregado, "00012345");
    poe(D::SeCartTrabEmpregado, "00123");
    poe(D::DaAdmissaoEmpregado, "01032005");
    poe(D::CoTipoAdmissao, "2");
    poe(D::VaSalContratualEmpregado, "000150000");
    poe(D::CoTipoSalarioContratual, "1");
    poe(D::HoSemanaisEmpregado, "44");
    poe(D::CoCbo, "411005");
    poe(D::CoVinculo, "10");
    poe(D::CoCausaDesligamento, "00");
    poe(D::DaDesligamentoEmpregado, "0000");
    for (int m = D::VaJaneiroEmpregado; m <= D::VaDezembroEmpregado; ++m) poe(m, "000150000");
    poe(D::Va13ParcelaFinalEmpregado, "000150000");
    poe(D::Me13ParcelaFinalEmpregado, "12");
    poe(D::Va13AdiantamentoEmpregado, "000000000");
    poe(D::Me13AdiantamentoEmpregado, "00");
    poe(D::CoTipoRaca, "8");
    poe(D::InDeficienteFisico, "2");
    poe(D::CoDeficienteFisico, "0");
    poe(D::InAlvaraEmpregado, "2");
    poe(D::VaAvisoPrevioEmpregado, "000000000");
    poe(D::InSexo, "1");
    poe(D::CoMotivoPrimAfas, "40");
    poe(D::DaInicioprimeiroAfas, "0102");
    poe(D::DaFinalPrimeiroAfas, "2802");
    poe(D::QtDiasAfas, "028");
    poe(D::VaGlobalSindical, "00005000");
    poe(D::CoCNPJSindical, kCnpjB);
    poe(D::CoMunicipioTrabalho, "3550308");
    poe(D::HoTrabalhadasMarco, "010");
    poe(D::InSindicalizadoVinculo, "1");
    poe(D::TxUsoEmpregado, "MATRICULA 7");
    registros.push_back(r);
    ++tipo2_;
    return *this;
}

Declaracao& Declaracao::fechamento() {
    std::string r = novo('9');
    const auto& c = layout_.nove;
    fileformat::Coloca(r, c[C::TotalTipoUm], seis(tipo1_));
    fileformat::Coloca(r, c[C::TotalTipoDois], seis(tipo2_));
    fileformat::Coloca(r, c[C::Estatistica], "01");
    fileformat::Coloca(r, c[C::NuRespostaPesquisa], "1234567890");
    registros.push_back(r);
    return *this;
}

Declaracao Declaracao::limpa() {
    Declaracao d;
    d.cabecalho().estabelecimento().fechamento();
    return d;
}

std::string Declaracao::bytes(const std::string& fimDeLinha) const {
    std::string r;
    for (const auto& reg : registros) r += reg + fimDeLinha;
    return r;
}

void Declaracao::grava(const std::filesystem::path& arquivo, const std::string& fimDeLinha) const {
    std::ofstream(arquivo, std::ios::binary) << bytes(fimDeLinha);
}

store::Referencias referenciasDeTeste() {
    store::Referencias r;
    r.adiciona("TB8CNAE", {"1091100", "Fabricação de produtos de panificação"});
    r.adiciona("TB8NATJU", {"2062", "Sociedade Empresária Limitada"});
    r.adiciona("TB8NACIO", {"10", "Brasileira"});
    r.adiciona("TB8NACIO", {"30", "Estrangeiro"});
    r.adiciona("TB8INSTR", {"07", "Médio completo"});
    r.adiciona("TB8RACA", {"8", "Parda"});
    r.adiciona("TB8TPADM", {"2", "Reemprego"});
    r.adiciona("TB8CBO", {"411005", "Auxiliar de escritório", "0", "0"});
    r.adiciona("TB8MUNIC", {"3550308", "SAO PAULO", "", "1"});
    r.adiciona("TBUF", {"35", "sp", "SAO PAULO"});
    r.adiciona("TB8TPSAL", {"1", "Mensal"});
    r.adiciona("TB8VINC", {"10", "Trabalhador urbano vinculado a empregador pessoa jurídica"});
    r.adiciona("TB8DESL", {"00", "Não desligado"});
    return r;
}

} // namespace tevora::teste
