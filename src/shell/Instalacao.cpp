#include "shell/Instalacao.h"

namespace tevora::shell {

const std::vector<std::string>& tabelasObrigatorias() {
    static const std::vector<std::string> t = {
        "BD8EMP.DB",   "BD8VINC.DB",  "BD8RESP.DB",  "TB8BASE.DB",  "TB8CBO.DB",   "TB8CNAE.DB",  "TB8DESL.DB",
        "TB8FXCEP.DB", "TB8INSTR.DB", "TB8MSG.DB",   "TB8MUNIC.DB", "TB8NACIO.DB", "TB8RACA.DB",  "TB8TPADM.DB",
        "TB8TPSAL.DB", "TBUF.DB",     "TBUFCEP.DB",  "TB8VINC.DB",  "TB8AFAST.DB", "tbEmpreg.db", "tbSindic.db",
        "tbTrab.db",   "PISINDEV.db", "TB8NATJU.DB", "tbDefi.DB"};
    return t;
}

const std::vector<std::string>& tabelasComplementares() {
    static const std::vector<std::string> t = {"TB8RAIZ.DB", "TB8PISNM.DB"};
    return t;
}

const std::vector<IndiceInstalado>& indicesDaInstalacao() {
    using store::TipoIndice;
    static const std::vector<IndiceInstalado> i = {
        {"BD8EMP.PX", "Main", "AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento"},
        {"BD8VINC.PX", "Main",
         "AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento;CoPisPasepEmpregado;DaAdmissaoEmpregado;"
         "NoEmpregado;NuSequencialRegistro;CoCgcVinculado;InInscrEstabelecimento;DaDesligamentoEmpregado;CoCbo"},
        {"TB8BASE.PX", "Main", "MeDataBase"},
        {"TB8CBO.PX", "Main", "CoCbo"},
        {"TB8CNAE.PX", "Main", "CoCNAE"},
        {"TB8DESL.PX", "Main", "CoCausaDesligamento"},
        {"TB8FXCEP.PX", "Main", "CoMunicipio"},
        {"TB8INSTR.PX", "Main", "CoInstrucao"},
        {"TB8MSG.PX", "Main", "NuMensagem"},
        {"TB8MUNIC.PX", "Main", "CoMunicipio"},
        {"TB8NACIO.PX", "Main", "CoNacionalidade"},
        {"TB8RACA.PX", "Main", "CoRaca"},
        {"TB8TPADM.PX", "Main", "CoTipoAdmissao"},
        {"TB8TPSAL.PX", "Main", "CoTipoSalarioContratual"},
        {"TBUF.PX", "Main", "CoUF;SgUF"},
        {"TBUF.XG0", "ISgUf", "SgUF", TipoIndice::SecundarioSemCaixa},
        {"TB8VINC.PX", "Main", "CoVinculo"},
        {"TB8NATJU.PX", "Main", "CoNaturezaJuridica"},
        {"TB8AFAST.PX", "Main", "CoAfastamento"},
        {"tbEmpreg.PX", "Main", "CoCnpjEmpregador"},
        {"tbSindic.PX", "Main", "CoCnpjCentrSindical"},
        {"tbTrab.PX", "Main", "CoCnpjTrabalhadores"},
        {"tbDefi.PX", "Main", "CoTipoDeficiencia"},
        {"PISINDEV.PX", "Main", "CoPisPasep"},
    };
    return i;
}

std::vector<std::string> separaCampos(const std::string& lista) {
    std::vector<std::string> r;
    size_t ini = 0;
    while (ini <= lista.size()) {
        auto fim = lista.find(';', ini);
        if (fim == std::string::npos) fim = lista.size();
        if (fim > ini) r.push_back(lista.substr(ini, fim - ini));
        ini = fim + 1;
    }
    return r;
}

} // namespace tevora::shell
