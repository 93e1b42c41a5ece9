// The establishment checks of the run, in the order the error report lists them.

#include "consistency/Execucao.h"
#include "store/Tabela.h"
#include "validation/Endereco.h"
#include "validation/Estabelecimento.h"
#include "validation/EstabelecimentoRegras.h"
#include "validation/Inscricoes.h"
#include "validation/RazaoSocial.h"
#include "validation/Sindical.h"
#include "validation/Telefone.h"
#include "validation/Textos.h"

#include <array>

namespace tevora::consistencia {

using namespace validacao;

namespace {

std::string textoTipoInscricao(const std::string& tipo) {
    if (tipo == "1") return "1 (CNPJ)";
    if (tipo == "3") return "3 (CEI)";
    if (tipo == "4") return "4 (CPF)";
    return tipo;
}

} // namespace

std::string TextoTipoInscricao(const std::string& tipo) { return textoTipoInscricao(tipo); }

std::string CoUfDaSigla(const store::Referencias& refs, const std::string& sgUf) {
    const auto* uf = refs.ufPorSigla(sgUf);
    return uf ? (*uf)[0] : std::string();
}

void Execucao::criticaEnderecoContato(const EnderecoContato& d, bool estabelecimento) {
    const std::string coUf = CoUfDaSigla(refs_, d.uf);
    critica(ValidaLogradouro(d.rua).codigo, {{"1605", d.rua}});
    critica(ValidaNumeroEndereco(d.numero), {{"1606", d.numero}});
    critica(ValidaComplemento(d.complemento).codigo, {{"1607", d.complemento}});
    critica(ValidaNumeroComComplemento(d.numero, d.complemento), {{"1606", d.numero}, {"1607", d.complemento}});
    critica(ValidaBairro(d.bairro).codigo, {{"1608", d.bairro}});
    critica(ValidaCep(d.cep), {{"1609", d.cep}});
    critica(ValidaMunicipio(d.municipio, refs_), {{"1610", d.municipio}});
    critica(ValidaCepMunicipio(d.cep, d.municipio, true, refs_), {{"1609", d.cep}, {"1610", d.municipio}});
    auto nomeMunicipio = ValidaNomeMunicipio(d.nomeMunicipio, d.municipio, refs_).codigo;
    if (estabelecimento)
        aviso(nomeMunicipio, {{"3667", d.nomeMunicipio}});
    else
        critica(nomeMunicipio, {{"3667", d.nomeMunicipio}});
    critica(ValidaUf(d.uf, refs_), {{"1612", d.uf}});
    critica(ValidaMunicipioUf(d.municipio, d.uf, refs_), {{"1610", d.municipio}, {"1612", d.uf}});
    critica(ValidaCepUf(d.cep, coUf, refs_), {{"1609", d.cep}, {"1612", d.uf}});
    critica(ValidaDdd(d.ddd), {{"1613", d.ddd}});
    aviso(ValidaDddUf(d.ddd, coUf), {{"1612", d.uf}, {"1613", d.ddd}});
    critica(ValidaTelefone(d.telefone), {{"1614", d.telefone}});
    if (estabelecimento)
        critica(ValidaDddTelefone(d.ddd, d.telefone), {{"1613", d.ddd}, {"1614", d.telefone}}, {"3102"});
    else
        critica(ValidaDddTelefone(d.ddd, d.telefone), {{"1613", d.ddd}, {"1614", d.telefone}});
}

void Execucao::criticaEstabelecimento(const store::Registro& e) {
    const std::string& opcao = e["InOpcaoAberta"];
    if (!Vazio(opcao)) {
        std::string texto = (opcao == "1" || opcao == "2" || opcao == "3") ? "Outras opções"
                            : opcao == "4"                                 ? "Exclusão de estabelecimento"
                                                                           : "Atualização de estabelecimento";
        critica("1677", {{"1666", texto}});
    }
    if (e["AnBase"] != std::to_string(kAnoBase)) critica("1911", {{"1658", e["AnBase"]}});

    const std::string& insc = e["CoCgcCeiEstabelecimento"];
    const std::string& tipo = e["InInscrEstabelecimento"];
    critica(ValidaInscricaoEstabelecimento(insc), {{"1600", insc}});
    critica(ValidaTipoInscricaoEstabelecimento(tipo), {{"1601", textoTipoInscricao(tipo)}});
    critica(ValidaInscricaoTipoEstabelecimento(insc, tipo), {{"1601", textoTipoInscricao(tipo)}, {"1600", insc}});

    criticaEstabelecimentoEndereco(e);

    const std::string& porte = e["InPorte"];
    const std::string& simples = e["InOptanteSimples"];
    const std::string& cnae = e["CoCnae2"];
    const std::string& natureza = e["CoNaturezaJuridica"];
    const std::string& nome = e["NoRazaoEstabelecimento"];
    critica(ValidaPorte(porte), {{"3520", porte}});
    critica(ValidaOptanteSimples(simples), {{"3123", simples}});
    critica(ValidaPorteSimples(simples, porte), {{"3520", porte}, {"3123", simples}});
    critica(ValidaCnae(cnae, refs_), {{"1618", cnae}});
    critica(ValidaAtividadePorNome(cnae, nome), {{"1618", cnae}, {"1604", nome}}, {"0363"});
    critica(ValidaNaturezaJuridica(natureza, refs_), {{"1619", natureza}});
    aviso(ValidaNaturezaPorNome(natureza, nome), {{"1619", natureza}, {"1604", nome}});

    criticaEmpresa(e);

    const std::string& propriet = e["NuProprietEstabelecimento"];
    const std::string& mes = e["MeDataBase"];
    const std::string& semEmpregados = e["InKivoNegEstabelecimento"];
    const std::string& vinculado = e["CoCgcVinculado"];
    critica(ValidaProprietarios(propriet), {{"1621", propriet}});
    critica(ValidaMesDataBase(mes), {{"1620", mes}});
    critica(ValidaMesDataBaseComEmpregados(mes, semEmpregados), {{"1620", mes}, {"1622", semEmpregados}});
    critica(ValidaIndicadorSemEmpregados(semEmpregados), {{"1622", semEmpregados}});
    critica(ValidaDeclaracaoSemEmpregados(semEmpregados, tipo, vinculado),
            {{"1622", semEmpregados}, {"1601", textoTipoInscricao(tipo)}, {"1603", vinculado}});
    if (Trecho(vinculado, 1, 2) != "00" && !Vazio(vinculado))
        critica("0040", {{"1678", Trecho(vinculado, 1, 2)}});
    else
        critica(ValidaCeiVinculado(vinculado), {{"1603", vinculado}});
    critica(ValidaCeiVinculadoDeCei(tipo, vinculado), {{"1601", textoTipoInscricao(tipo)}, {"1603", vinculado}});

    const std::string& inEnc = e["InEncerramentoAtividade"];
    const std::string& daEnc = e["DaEncerramentoAtividade"];
    Codigo enc = ValidaEncerramento(inEnc, daEnc, e["AnBase"], p_.modoAnalise);
    std::string textoEnc = inEnc == "1" ? "Assinalado para encerramento das atividades" : "Não assinalado";
    if (enc == "3516")
        critica(enc, {{"1669", daEnc}, {"1658", e["AnBase"]}});
    else
        critica(enc, {{"1669", daEnc}, {"1668", textoEnc}});

    const std::string& pat = e["InParticipaPAT"];
    const std::string& menor5 = e["NuVinculoPatMenor5"];
    const std::string& maior5 = e["NuVinculoPatMaior5"];
    critica(ValidaParticipaPat(pat), {{"3122", pat}});
    critica(ValidaVinculosPat(menor5), {{"3610", menor5}});
    critica(ValidaVinculosPat(maior5), {{"3611", maior5}});
    critica(ValidaContagemPat(pat, menor5, maior5), {{"3122", pat}, {"3610", menor5}, {"3611", maior5}});
    static const char* const percentuais[] = {"PoServicoProprio",         "PoAdmCozinha",    "PoRefeicaoConvenio",
                                              "PoRefeicaoTransportadora", "PoCestaAlimento", "PoAlimentacaoConvenio"};
    std::array<std::string_view, 6> valores;
    bool soAcimaDeCem = true;
    for (int i = 0; i < 6; ++i) {
        const std::string& v = e[percentuais[i]];
        valores[static_cast<size_t>(i)] = v;
        Codigo c = ValidaPercentualPat(v);
        if (c != kValido && c != "3521") soAcimaDeCem = false;
        critica(c, {{std::to_string(3612 + i), v}}, {"3521"});
    }
    if (soAcimaDeCem) {
        Codigo c = ValidaPercentuaisPat(pat, valores);
        if (c != kValido)
            falha(false, c,
                  {{"3122", pat},
                   {"3612", e[percentuais[0]]},
                   {"3613", e[percentuais[1]]},
                   {"3614", e[percentuais[2]]},
                   {"3615", e[percentuais[3]]},
                   {"3616", e[percentuais[4]]},
                   {"3617", e[percentuais[5]]}});
        verificaLimite();
    }

    criticaEstabelecimentoSindical(e);
}

void Execucao::criticaEstabelecimentoEndereco(const store::Registro& e) {
    const std::string& insc = e["CoCgcCeiEstabelecimento"];
    const std::string& prefixo = e["NuPrefixoEstabelecimento"];
    const std::string& nome = e["NoRazaoEstabelecimento"];
    const std::string& rua = e["EdEstabelecimento"];
    const std::string& numero = e["NuEnderecoEstabelecimento"];
    const std::string& compl_ = e["TxComplemEstabelecimento"];
    const std::string& bairro = e["NoBairroEstabelecimento"];
    const std::string& cep = e["CoCepEstabelecimento"];
    const std::string& mun = e["CoMunicipio"];
    const std::string& nomeMun = e["NoMunicEstabelecimento"];
    const std::string& uf = e["SgUf"];
    const std::string& ddd = e["NuDDD"];
    const std::string& fone = e["NuTelefone"];
    const std::string& email = e["TxEmailEstabelecimento"];

    critica(ValidaPrefixo(prefixo), {{"1602", prefixo}});
    critica(ValidaRazaoSocial(nome, insc, raizes_).codigo, {{"1604", nome}});
    criticaEnderecoContato({rua, numero, compl_, bairro, cep, mun, nomeMun, uf, ddd, fone}, true);
    critica(ValidaEmail(email).codigo, {{"1617", email}});
}

void Execucao::criticaEstabelecimentoSindical(const store::Registro& e) {
    const std::string& insc = e["CoCgcCeiEstabelecimento"];
    static const ContribuicaoSindical sindicatos[] = {
        {"CoCNPJSindical", "VaGlobalSindical", EspecieSindical::Sindical, "3652", "3653"},
        {"CoCNPJAssociativa", "VaGlobalAssociativa", EspecieSindical::Associativa, "3650", "3651"},
        {"CoCNPJAssistencial", "VaGlobalAssistencial", EspecieSindical::Assistencial, "3654", "3655"},
        {"CoCNPJConfederativa", "VaGlobalConfederativa", EspecieSindical::Confederativa, "3656", "3657"},
    };
    for (const auto& s : sindicatos) {
        const std::string& cnpj = e[s.cnpj];
        aviso(ValidaSindicatoEmpregador(cnpj, refs_), {{s.lblCnpj, cnpj}});
        critica(ValidaCnpjSindical(cnpj, s.especie, NivelSindical::Estabelecimento, insc, p_.modoAnalise),
                {{s.lblCnpj, cnpj}});
        if (s.especie == EspecieSindical::Associativa)
            critica(ValidaAssociativaSindicalizada(cnpj, e["InSindicalizada"]),
                    {{"3650", cnpj}, {"3703", e["InSindicalizada"]}});
    }
    for (const auto& s : sindicatos) {
        const std::string& valor = e[s.valor];
        critica(ValidaValorContribuicao(valor, 9, p_.modoAnalise), {{s.lblValor, valor}});
        critica(ValidaValorSemCnpj(e[s.cnpj], valor), {{s.lblCnpj, e[s.cnpj]}, {s.lblValor, valor}});
    }

    const std::string& central = e["CoCNPJCentralizada"];
    const std::string& sindical = e["CoCNPJSindical"];
    Codigo c = ValidaCnpjCentralizador(central, insc);
    critica(c, {{"3705", central}});
    if (c == kValido) {
        critica(ValidaSindicalECentralizada(sindical, central, p_.modoAnalise), {{"3652", sindical}});
        Codigo cc = ValidaCentralizacao(e["InInscrEstabelecimento"], central, e["InCentralizada"], p_.modoAnalise);
        if (cc == "3719")
            critica(cc, {{"1600", insc}});
        else
            critica(cc, {{"3726", e["InCentralizada"]}});
        aviso(ValidaSemInformacaoSindical(sindical, central, e["InKivoNegEstabelecimento"], p_.modoAnalise,
                                          e["InOptanteSimples"], e["CoNaturezaJuridica"]),
              {{"3652", sindical}, {"3705", central}});
    }
    critica(ValidaSindicalizada(e["InSindicalizada"]), {{"3703", e["InSindicalizada"]}});
    critica(ValidaAtividadeAnoBase(e["InAtividadeAnoBase"]), {{"3669", e["InAtividadeAnoBase"]}});
    critica(ValidaTextoLivre(e["TxUsoEstabelecimento"]), {{"1623", e["TxUsoEstabelecimento"]}});
}

void Execucao::criticaEmpresa(const store::Registro& e) {
    // The other prefixes of the same company are next to this one in key order.
    std::vector<store::Registro> mesmas;
    auto c = emp_->percorre({e["AnBase"], e["CoCgcCeiEstabelecimento"]});
    while (c.proximo()) {
        const auto& r = c.registro();
        if (r["InInscrEstabelecimento"] == e["InInscrEstabelecimento"] && r["CoCgcVinculado"] == e["CoCgcVinculado"])
            mesmas.push_back(r);
    }
    if (mesmas.size() <= 1) return;
    struct Regra {
        const char* coluna;
        const char* codigo;
        const char* lbl;
    };
    static const Regra regras[] = {{"NoRazaoEstabelecimento", "3762", "1604"},
                                   {"CoNaturezaJuridica", "3764", "1619"},
                                   {"CoCnae2", "3763", "1618"}};
    for (const auto& regra : regras) {
        bool primeira = true;
        for (const auto& r : mesmas) {
            if (r[regra.coluna] == e[regra.coluna]) continue;
            if (primeira) {
                falha(true, regra.codigo, {{"1602", e["NuPrefixoEstabelecimento"]}, {regra.lbl, e[regra.coluna]}});
                primeira = false;
            }
            grava(true, regra.codigo, {"1602", r["NuPrefixoEstabelecimento"]});
            grava(true, regra.codigo, {regra.lbl, r[regra.coluna]});
        }
        verificaLimite();
    }
}

} // namespace tevora::consistencia
