// The establishment screen: Ok and Vínculos (every check, then one saving transaction), Cancelar,
// and the marker of the entry in progress emptied when the screen closes.

#include "entry/ValorDigitado.h"
#include "entry/ui/Aberturas.h"
#include "entry/ui/TfmDadosEstab.h"
#include "validation/EstabelecimentoRegras.h"
#include "validation/Mensagens.h"

namespace tevora::ui {

using namespace validacao;

// Copies the screen into the establishment row, saves it, handles Cancelar, and clears the
// open-entry marker when the dialog finishes. salva refuses to save while any registered check or
// the no-employees rule fails. When the establishment is marked as having no employees but the
// database still holds bonds, it asks before deleting them. Only then does descarrega fill the row
// and GravaEstabelecimento write it. reject and done share the pending-check queue and fechando_,
// so the marker is cleared once however the dialog closes.
void TfmDadosEstab::descarrega() {
    vinculacao_.descarrega(registro_);
    registro_.define("CoCgcVinculado", ceiVinculado14());
    registro_.define("NuEnderecoEstabelecimento", ZerosEsquerda(Apara(numero_->valor()), 6));
    registro_.define("NuVinculoPatMaior5", ZerosEsquerda(Apara(patMaior5_->valor()), 6));
    registro_.define("NuVinculoPatMenor5", ZerosEsquerda(Apara(patMenor5_->valor()), 6));
    for (auto* p : percentuais_) registro_.define(p->coluna(), ZerosEsquerda(Apara(p->valor()), 3));
    registro_.define("NuProprietEstabelecimento", ZerosEsquerda(Apara(proprietarios_->valor()), 2));
    registro_.define("MeDataBase", ZerosEsquerda(Apara(mesDataBase_->valor()), 2));
    // The closure flag is stored as "1" when checked and "2" otherwise, never left empty.
    registro_.define("InEncerramentoAtividade", cbEncerramento_->isChecked() ? "1" : "2");
    const std::pair<QLineEdit*, const char*> valores[] = {{deValorSindical_, "VaGlobalSindical"},
                                                          {deValorAssociativa_, "VaGlobalAssociativa"},
                                                          {deValorAssistencial_, "VaGlobalAssistencial"},
                                                          {deValorConfederativa_, "VaGlobalConfederativa"}};
    for (auto [e, coluna] : valores) {
        auto lido = entrada::ConverteValor(e->text().toStdString(), 9);
        // An amount whose text does not convert is stored as nine zeros, so the row never holds
        // unparsed text.
        registro_.define(coluna, lido.codigo == kValido ? lido.centavos : Zeros(9));
    }
    if (registro_["InAtividadeAnoBase"].empty()) registro_.define("InAtividadeAnoBase", "1");
    // Anything but "1", including an empty value, becomes "2", so the column always ends as "1" or
    // "2".
    if (registro_["InSindicalizada"] != "1") registro_.define("InSindicalizada", "2");
}

void TfmDadosEstab::salva(bool paraVinculos) {
    // A screen that never loaded a row has nothing to save.
    if (!carregado()) return;
    if (!criticas_->validaTudo()) return;
    if (auto c = ValidaDeclaracaoSemEmpregados(grKivo_->valor(), tipo(), ceiVinculado14()); c != kValido) {
        criticas_->rejeita(botaoKivo(), ResultadoCritica::recusa(c, botaoKivo()));
        return;
    }
    entrada::OpcoesGravacao opcoes{false, ceiVinculadoCarregado_};
    if (semEmpregados() && entrada::QuantosVinculos(contexto_.banco(), chave_) > 0) {
        // Any answer but Sim cancels the whole save before anything is written or copied.
        if (MostraMensagem(contexto_.ui, contexto_.referencias(), "1005") != Botao::Sim) return;
        opcoes.apagaVinculos = true;
    }
    // Filling the row only after every check and question means a refused or cancelled save leaves
    // registro_ as it was.
    descarrega();
    entrada::GravaEstabelecimento(contexto_.banco(), registro_, opcoes);
    ceiVinculadoCarregado_ = registro_["CoCgcVinculado"];
    criticas_->descartaPendentes();
    // Only a save with no employees that did not come from Vínculos sends the user back to the
    // browser.
    voltaAoNavegador_ = semEmpregados() && !paraVinculos;
    if (!semEmpregados()) {
        // The bonds' screens receive the saved row: key, name, type, linked CEI and closure.
        hide();
        auto& a = Aberturas::global();
        if (SoZeros(registro_["NuVinculosEstabelecimento"]) && a.dadosEmpreg) {
            // The first bond saved: the establishment's bonds are listed from then on, as after
            // any bond. A PIS/PASEP the user chose to look up rather than include again: the
            // browser lists it.
            const SaidaEmpreg s = a.dadosEmpreg(contexto_, registro_, nullptr, parentWidget());
            // If the user left the first bond screen without changes and looked nothing up, the
            // browser is skipped.
            if ((s.alterado || !s.pisProcurado.empty()) && a.conEmpreg)
                a.conEmpreg(contexto_, registro_, s.pisProcurado, parentWidget());
        } else if (a.conEmpreg) {
            a.conEmpreg(contexto_, registro_, {}, parentWidget());
        }
    }
    // accept runs only after the bond screens return.
    accept();
}

void TfmDadosEstab::reject() {
    // With no row loaded there is nothing to lose, so the dialog closes without asking.
    if (!carregado()) {
        QDialog::reject();
        return;
    }
    criticas_->descartaPendentes();
    if (contexto_.ui.mostra(TipoDialogo::Confirmacao, "As informações não salvas serão perdidas. Deseja sair?",
                            {Botao::Sim, Botao::Nao}) != Botao::Sim) {
        // Answering No keeps the screen open with focus on deRazao_.
        deRazao_->setFocus();
        return;
    }
    if (modo_ == Modo::Novo) {
        // A new entry that is abandoned is deleted, and the return to the browser then depends on
        // whether any establishment remains.
        entrada::ExcluiEstabelecimentoNovo(contexto_.banco(), chave_);
        voltaAoNavegador_ = entrada::HaEstabelecimentos(contexto_.banco());
    }
    QDialog::reject();
}

void TfmDadosEstab::done(int resultado) {
    // fechando_ makes the cleanup run once even if done is reached again while closing.
    if (!fechando_ && carregado()) {
        fechando_ = true;
        criticas_->descartaPendentes();
        entrada::MarcaOpcaoAberta(contexto_.banco(), chave_, "");
    }
    QDialog::done(resultado);
}

} // namespace tevora::ui
