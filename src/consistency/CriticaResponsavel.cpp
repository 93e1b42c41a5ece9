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
    // The protected roots are the establishment's matter: the run gives the name no inscription.
    critica(ValidaRazaoSocial(nome, "", raizes_).codigo, {{"1604", nome}});
    criticaEnderecoContato({rua, numero, compl_, bairro, cep, mun, nomeMun, uf, ddd, fone}, false);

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
