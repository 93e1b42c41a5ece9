// The recording's papers: the summary of the establishments recorded in each file, the label of
// each medium, and the transmission receipt.

#include "reports/Catalogo.h"
#include "reports/Exibicao.h"
#include "reports/FonteConsulta.h"
#include "validation/Formatos.h"
#include "validation/Geral.h"

#include <memory>

namespace tevora::relatorios {

namespace {

// Produces "Ano-Base <anoBase>  -  Versão <versao>".
std::string subtitulo(const Parametros& p) { return "Ano-Base " + p.anoBase + "  -  Versão " + p.versao; }

std::string telefone(const std::string& ddd, const std::string& numero) {
    std::string r = DisplayDDD(ddd);
    // The number is preceded by a space only when a DDD was shown; with neither, the result is
    // empty.
    if (!validacao::Apara(numero).empty()) r += (r.empty() ? "" : " ") + validacao::FormataTelefone(numero);
    return r;
}

std::string municipioUf(const std::string& nome, const std::string& uf) {
    // Without a name only the UF is shown; the UF is added after " - " only when present.
    if (validacao::Apara(nome).empty()) return uf;
    return nome + (uf.empty() ? "" : " - " + uf);
}

std::string endereco(const std::string& rua, const std::string& numeroGuardado, const std::string& complemento) {
    // The number is kept zero-filled to its width; the paper shows it as it was keyed.
    std::string numero = validacao::Apara(numeroGuardado);
    // Only an all-digit value loses its zeros, so "00120" shows 120 while a value containing
    // letters stays as stored.
    if (validacao::SoDigitos(numero)) numero = validacao::TiraZerosEsquerda(numero);
    std::string r = rua;
    if (!numero.empty()) r += ", " + numero;
    if (!complemento.empty()) r += " - " + complemento;
    return r;
}

// The identification of one file: its establishment, its responsible party and its counts.
void identificacao(const store::Consulta& q, std::vector<Bloco>& saida) {
    // Pushes a page break, the page context naming the file, the identification block and the
    // header of the establishments table. The caller closes that table with fimTabela before the
    // next file and at the end.
    std::string disquete = q.texto("NuDisquete");
    saida.push_back(Bloco::quebra());
    saida.push_back(Bloco::contextoDePagina("Arquivo " + disquete));
    Bloco b = Bloco::titulo("Arquivo " + disquete);
    b.maisCampos({{"Data de geração", DisplayData(q.texto("DaGeracao")), 3},
                  {"Estabelecimentos", DisplayTrim(q.texto("NuEstabelecimentos")), 3},
                  {"Vínculos", DisplayTrim(q.texto("NuVinculos")), 3},
                  {"Retificação", q.texto("InRetificacao") == "1" ? "Sim" : "Não", 3}});
    b.maisTitulo("Estabelecimento");
    b.maisCampos(
        {{"Inscrição", DisplayCGCCei(q.texto("CoCgcCeiEstabelecimento"), q.texto("InInscrEstabelecimento")), 6},
         {"Prefixo", q.texto("NuPrefixoEstabelecimento"), 3},
         {"Encerramento", DisplayEncerramentoProtocolo(q.texto("DaEncerramentoAtividade")), 3}});
    b.maisCampos({{"Razão social", q.texto("NoRazaoEstabelecimento"), 12}});
    b.maisCampos({{"Endereço",
                   endereco(q.texto("EdEstabelecimento"), q.texto("NuEnderecoEstabelecimento"),
                            q.texto("TxComplemEstabelecimento")),
                   8},
                  {"Bairro", q.texto("NoBairroEstabelecimento"), 4}});
    b.maisCampos({{"CEP", DisplayCep(q.texto("CoCepEstabelecimento")), 3},
                  {"Município", municipioUf(q.texto("NoMunicEstabelecimento"), q.texto("SgUf")), 6},
                  {"Telefone", telefone(q.texto("NuDDD"), q.texto("NuTelefone")), 3}});
    b.maisTitulo("Responsável pelo arquivo");
    b.maisCampos({{"Inscrição", DisplayCGCCei(q.texto("CoCgcCeiResponsavel"), q.texto("InInscrResponsavel")), 6},
                  {"Nome", q.texto("NoResponsavelArquivo"), 6}});
    b.maisCampos({{"Endereço",
                   endereco(q.texto("EdLogradouroRespArquivo"), q.texto("NuLogradouroRespArquivo"),
                            q.texto("TxComplementoRespArquivo")),
                   8},
                  {"Bairro", q.texto("NoBairroRespArquivo"), 4}});
    b.maisCampos({{"CEP", DisplayCep(q.texto("CoCepRespArquivo")), 3},
                  {"Município", municipioUf(q.texto("NoMunicipioRespArquivo"), q.texto("SgUfRespArquivo")), 6},
                  {"Telefone", telefone(q.texto("NuFoneDDD"), q.texto("NuFoneAssinante")), 3}});
    b.maisCampos({{"E-mail", q.texto("TxEMailRespArquivo"), 12}});
    b.maisTitulo("Relação dos Estabelecimentos declarados");
    saida.push_back(std::move(b));
    // The five columns match the five cells each joined row pushes in RelatorioProtocolo.
    saida.push_back(Bloco::tabela({{"Inscrição", 19},
                                   {"Prefixo", 7, Alinhamento::Centro},
                                   {"Razão social", 40},
                                   {"Vínculos", 9, Alinhamento::Direita},
                                   {"Encerramento", 14, Alinhamento::Centro}}));
}

} // namespace

std::string VersaoEditada(const Parametros& p) {
    // "AAAA.01.00" -> "AAAA,V.01"
    return p.versao.substr(0, 4) + ",V." + (p.versao.size() >= 7 ? p.versao.substr(5, 2) : "");
}

std::int64_t ContaProtocolo(store::Banco& banco) {
    // The protocol report joins both tables, so both must exist. Otherwise the result is 0 and
    // both reports show the "Nenhum arquivo" text instead of running a query. Only te8ProID rows
    // are counted.
    if (!banco.existeTabela("te8ProID") || !banco.existeTabela("te8ProES")) return 0;
    return Conta(banco, "SELECT count(*) FROM te8ProID");
}

Documento RelatorioProtocolo(store::Banco& banco, const Parametros& p) {
    store::Liberacao libera{banco};
    Documento d;
    d.nome = "rptProtocolo";
    d.titulo = "Relação dos Estabelecimentos declarados";
    d.subtitulo = {subtitulo(p)};
    if (ContaProtocolo(banco) == 0) {
        d.fonte = std::make_shared<ListaBlocos>(std::vector<Bloco>{Bloco::texto("Nenhum arquivo foi gravado.")});
        return d;
    }
    // Every column of te8ProID, then those of te8ProES under names of their own (the "_1" of the
    // columns both tables have).
    std::string sql = "SELECT i.*, e.NuDisquete AS NuDisquete_1, e.CoCgcCeiEstabelecimento AS "
                      "CoCgcCeiEstabelecimento_1, e.NuPrefixoEstabelecimento AS NuPrefixoEstabelecimen_1, "
                      "e.CoCgcVinculado, e.InInscrEstabelecimento AS InInscrEstabelecimento_1, "
                      "e.NoRazaoEstabelecimento AS NoRazaoEstabelecimento_1, e.NuVinculosEstabelecimento, "
                      "e.DaEncerramentoAtividade AS DaEncerramentoAtividade_1 "
                      "FROM te8ProID i, te8ProES e WHERE i.NuDisquete = e.NuDisquete ORDER BY i.NuDisquete, e.rid";
    // The last file number seen is shared by the row callback and the restart hook, so a file's
    // identification is written once, before its first establishment row.
    auto anterior = std::make_shared<std::string>();
    auto linha = [anterior](const store::Consulta& q, std::vector<Bloco>& saida) {
        std::string disquete = q.texto("NuDisquete");
        if (*anterior != disquete || anterior->empty()) {
            if (!anterior->empty()) saida.push_back(Bloco::fimTabela());
            identificacao(q, saida);
            *anterior = disquete.empty() ? " " : disquete;
        }
        // One table row per te8ProES row. The "_1" aliases make the cells show the establishment's
        // own inscription, prefix, name and closing date rather than those of the file.
        saida.push_back(
            Bloco::linha({DisplayCGCCei(q.texto("CoCgcCeiEstabelecimento_1"), q.texto("InInscrEstabelecimento_1")),
                          q.texto("NuPrefixoEstabelecimen_1"), q.texto("NoRazaoEstabelecimento_1"),
                          DisplayTrim(q.texto("NuVinculosEstabelecimento")),
                          DisplayEncerramentoProtocolo(q.texto("DaEncerramentoAtividade_1"))}));
    };
    auto fonte = std::make_shared<FonteConsulta>(banco, sql, std::vector<store::Valor>{}, linha, std::vector<Bloco>{},
                                                 std::vector<Bloco>{Bloco::fimTabela()});
    // Clearing the marker on each restart makes a second reading, such as printing after
    // previewing, write the first file's identification again.
    fonte->aoReiniciar([anterior] { anterior->clear(); });
    d.fonte = fonte;
    return d;
}

Documento RelatorioEtiqueta(store::Banco& banco, const Parametros& p) {
    store::Liberacao libera{banco};
    Documento d;
    d.nome = "rptEtiqueta";
    d.titulo = "Etiqueta da Declaração KIVO";
    d.subtitulo = {VersaoEditada(p)};
    if (ContaProtocolo(banco) == 0) {
        d.fonte = std::make_shared<ListaBlocos>(std::vector<Bloco>{Bloco::texto("Nenhum arquivo foi gravado.")});
        return d;
    }
    // One label per file: the medium carries the file's first establishment and its counts.
    auto linha = [p](const store::Consulta& q, std::vector<Bloco>& saida) {
        // Each label is titled with the edited version and the file number of its te8ProID row.
        Bloco b = Bloco::titulo("KIVO " + VersaoEditada(p) + "  -  Arquivo " + q.texto("NuDisquete"));
        b.maisCampos(
            {{"Inscrição", DisplayCGCCei(q.texto("CoCgcCeiEstabelecimento"), q.texto("InInscrEstabelecimento")), 6},
             {"Prefixo", q.texto("NuPrefixoEstabelecimento"), 3},
             {"Ano-Base", q.texto("AnBase"), 3}});
        b.maisCampos({{"Razão social", q.texto("NoRazaoEstabelecimento"), 12}});
        b.maisCampos({{"Estabelecimentos", DisplayTrim(q.texto("NuEstabelecimentos")), 3},
                      {"Vínculos", DisplayTrim(q.texto("NuVinculos")), 3},
                      {"Data de geração", DisplayData(q.texto("DaGeracao")), 3},
                      {"Retificação", q.texto("InRetificacao") == "1" ? "Sim" : "Não", 3}});
        b.maisEspaco().maisEspaco();
        saida.push_back(std::move(b));
    };
    // Reads te8ProID alone, with no join, so each file gives exactly one label and there are no
    // blocks before or after.
    d.fonte = std::make_shared<FonteConsulta>(banco, "SELECT * FROM te8ProID ORDER BY NuDisquete, rid",
                                              std::vector<store::Valor>{}, linha);
    return d;
}

// Built only from the receipt and the parameters, without the store. Every receipt value is shown
// as given, with no mask.
Documento RelatorioTransmissao(const ReciboTransmissao& r, const Parametros& p) {
    Documento d;
    d.nome = "Transmissao";
    d.titulo = "Recibo de Entrega da Declaração KIVO";
    // The year comes from the receipt while the version comes from the parameters.
    d.subtitulo = {"Ano-Base " + r.anoBase + "  -  Versão " + p.versao};
    Bloco b = Bloco::titulo("Declaração transmitida");
    b.maisCampos({{"CREA (número do recibo)", r.crea, 6}, {"CNPJ/CEI", r.cnpj, 6}});
    b.maisCampos({{"Estabelecimentos", r.qtdEstab, 6}, {"Vínculos", r.qtdVinc, 6}});
    // The date is given as "dd/mm/aaaa às " so that the time completes it.
    b.maisCampos({{"Entregue em", r.data + r.hora, 12}});
    b.maisTitulo("Controle");
    b.maisCampos({{"Selo do arquivo", r.hash, 12}});
    b.maisCampos({{"CRC do arquivo", r.crcArqKivo, 6}, {"CRC do recibo", r.crcRecibo, 6}});
    b.maisEspaco();
    b.maisTexto("Este recibo comprova a entrega da declaração KIVO do ano-base " + r.anoBase +
                ". Guarde-o junto com o arquivo transmitido.");
    d.fonte = std::make_shared<ListaBlocos>(std::vector<Bloco>{std::move(b)});
    return d;
}

} // namespace tevora::relatorios
