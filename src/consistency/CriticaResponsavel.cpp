// The responsible party's checks, run first when the caller asks for them.

#include "consistency/Execucao.h"
#include "validation/Empregado.h"
#include "validation/Endereco.h"
#include "validation/Inscricoes.h"
#include "validation/RazaoSocial.h"
#include "validation/Responsavel.h"
#include "validation/Telefone.h"
#include "validation/Textos.h"

namespace tevora::consistencia {

using namespace validacao;

void Execucao::criticaResponsavel(const store::Registro& r) {
    const std::string& insc = r["CoCgcCeiResponsavel"];
    const std::string& tipo = r["InInscrResponsavel"];
    const std::string tipoTexto = TextoTipoInscricao(tipo);
    critica(ValidaInscricaoResponsavel(insc, tipo), {{"1599", insc}});
    critica(ValidaTipoInscricaoResponsavel(tipo), {{"1601", tipoTexto}});
    critica(ValidaInscricaoTipoEstabelecimento(insc, tipo), {{"1601", tipoTexto}, {"1599", insc}});

    const std::string& nome = r["NoResponsavelArquivo"];
    const std::string& rua = r["EdLogradouroRespArquivo"];
    const std::string& numero = r["NuLogradouroRespArquivo"];
    const std::string& compl_ = r["TxComplementoRespArquivo"];
    const std::string& bairro = r["NoBairroRespArquivo"];
    const std::string& cep = r["CoCepRespArquivo"];
    const std::string& mun = r["CoMunicipioRespArquivo"];
    const std::string& nomeMun = r["NoMunicipioRespArquivo"];
    const std::string& uf = r["SgUfRespArquivo"];
    const std::string& ddd = r["NuFoneDDD"];
    const std::string& fone = r["NuFoneAssinante"];
    const std::string coUf = CoUfDaSigla(refs_, uf);
    // The protected roots are the establishment's matter: the run gives the name no inscription.
    critica(ValidaRazaoSocial(nome, "", raizes_).codigo, {{"1604", nome}});
    critica(ValidaLogradouro(rua).codigo, {{"1605", rua}});
    critica(ValidaNumeroEndereco(numero), {{"1606", numero}});
    critica(ValidaComplemento(compl_).codigo, {{"1607", compl_}});
    critica(ValidaNumeroComComplemento(numero, compl_), {{"1606", numero}, {"1607", compl_}});
    critica(ValidaBairro(bairro).codigo, {{"1608", bairro}});
    critica(ValidaCep(cep), {{"1609", cep}});
    critica(ValidaMunicipio(mun, refs_), {{"1610", mun}});
    critica(ValidaCepMunicipio(cep, mun, true, refs_), {{"1609", cep}, {"1610", mun}});
    critica(ValidaNomeMunicipio(nomeMun, mun, refs_).codigo, {{"3667", nomeMun}});
    critica(ValidaUf(uf, refs_), {{"1612", uf}});
    critica(ValidaMunicipioUf(mun, uf, refs_), {{"1610", mun}, {"1612", uf}});
    critica(ValidaCepUf(cep, coUf, refs_), {{"1609", cep}, {"1612", uf}});
    critica(ValidaDdd(ddd), {{"1613", ddd}});
    aviso(ValidaDddUf(ddd, coUf), {{"1612", uf}, {"1613", ddd}});
    critica(ValidaTelefone(fone), {{"1614", fone}});
    critica(ValidaDddTelefone(ddd, fone), {{"1613", ddd}, {"1614", fone}});

    const bool retificacao = r.logico("InRetificacao");
    const std::string textoRet = retificacao ? "Assinalado para retificação" : "Não assinalado";
    critica(ValidaRetificacao(retificacao, r["DaRetificacao"], kAnoBase),
            {{"1615", r["DaRetificacao"]}, {"1660", textoRet}});
    critica(ValidaDataGeracao(r["DaGeracao"], kAnoBase), {{"1616", r["DaGeracao"]}});
    critica(ValidaEmail(r["TxEMailRespArquivo"]).codigo, {{"1617", r["TxEMailRespArquivo"]}});

    const std::string& crea = r["CoCrea"];
    Codigo c = ValidaCrea(crea, retificacao);
    // Refused for being there, missing or zero: the fault is as much the indicator's as the number's.
    bool dePresenca = c == "3735" || c == "3739" || (c == "3734" && crea == "000000000000");
    if (dePresenca)
        critica(c, {{"3736", crea}, {"1660", textoRet}});
    else
        critica(c, {{"3736", crea}});

    const std::string& cpf = r["CoCpfResponsavel"];
    critica(ValidaCpfResponsavel(cpf), {{"3737", cpf}});
    critica(ValidaCpfContraInscricao(insc, cpf, tipo), {{"3737", cpf}});
    critica(ValidaNomeContato(r["NoResponsavelDeclaracao"]).codigo, {{"3738", r["NoResponsavelDeclaracao"]}});
    const std::string& nasc = r["DaNascimentoRespArquivo"];
    Codigo n = ValidaNascimento(nasc);
    if (n == kValido) n = ValidaIdadeResponsavel(nasc, kAnoBase);
    critica(n, {{"3760", nasc}});
}

} // namespace tevora::consistencia
