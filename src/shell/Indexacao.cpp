#include "shell/Indexacao.h"

#include "shell/Ugvertab.h"

namespace tevora::shell {

const std::vector<PassoIndexacao>& passosIndexacao() {
    using store::TipoIndice;
    static const std::vector<PassoIndexacao> p = {
        {{"TB8MSG.PX", "Main", "NuMensagem"}, 1},
        {{"TB8VINC.PX", "Main", "CoVinculo"}, 2},
        {{"TB8BASE.PX", "Main", "MeDataBase"}, 3},
        {{"TB8CNAE.PX", "Main", "CoCNAE"}, 4},
        {{"TB8DESL.PX", "Main", "CoCausaDesligamento"}, 5},
        {{"TB8INSTR.PX", "Main", "CoInstrucao"}, 6},
        {{"TB8MUNIC.PX", "Main", "CoMunicipio"}, 7},
        {{"TB8NACIO.PX", "Main", "CoNacionalidade"}, 8},
        {{"TB8Raca.PX", "Main", "CoRaca"}, 9},
        {{"TB8NATJU.PX", "Main", "CoNaturezaJuridica"}, 10},
        {{"TB8TPADM.PX", "Main", "CoTipoAdmissao"}, 11},
        {{"TB8TPSAL.PX", "Main", "CoTipoSalarioContratual"}, 12},
        {{"TBUF.PX", "Main", "CoUF;SgUF"}, 13},
        {{"TBUF.XG0", "ISgUf", "SgUF", TipoIndice::SecundarioSemCaixa}, 14},
        {{"TB8CBO.PX", "Main", "CoCbo"}, 15},
        {indicesDaInstalacao()[1], 16},
        {{"BD8EMP.PX", "Main", "AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento"}, 17},
        {{"TB8FXCEP.PX", "Main", "CoMunicipio"}, kPassosIndexacao},
        {{"TB8Afast.PX", "Main", "CoAfastamento"}, kPassosIndexacao},
        {{"tbDefi.PX", "Main", "CoTipoDeficiencia"}, kPassosIndexacao},
        {{"tbEmpreg.PX", "Main", "CoCnpjEmpregador"}, kPassosIndexacao},
        {{"tbTrab.PX", "Main", "CoCnpjTrabalhadores"}, kPassosIndexacao},
        {{"tbSindic.PX", "Main", "CoCnpjCentrSindical"}, kPassosIndexacao},
        {{"PISINDEV.PX", "Main", "CoPisPasep"}, kPassosIndexacao},
    };
    return p;
}

bool IndexaArquivos(store::Banco& banco, Interacao& ui, const std::string& anoBase,
                    const std::function<void(int)>& progresso) {
    for (const auto& passo : passosIndexacao()) {
        banco.fechaTudo();
        const auto& i = passo.indice;
        if (!ReconstroiIndice(banco, ui, i.arquivo, i.nome, i.campos, i.tipo)) {
            ui.mostra(TipoDialogo::Aviso,
                      "Arquivos com problemas. Reinstale novamente o sistema TEVORA" + anoBase + ".");
            return false;
        }
        if (progresso) progresso(passo.progresso);
        ui.processaEventos();
    }
    return true;
}

} // namespace tevora::shell
