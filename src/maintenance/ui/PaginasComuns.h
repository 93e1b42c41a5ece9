#pragma once
// Pieces the maintenance wizards' pages share: the establishment drop-down under its base-year
// panel, the "Estabelecimento selecionado" group, and a page's read-only text.

#include "base/ui/ContextoTela.h"
#include "maintenance/Linhas.h"
#include "validation/Mensagens.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWizardPage>
#include <string>
#include <vector>

namespace tevora::manutencao::ui {

// A page of one of the wizards: its context and its messages come from the wizard.
template <class Assistente> class PaginaDe : public QWizardPage {
public:
    PaginaDe(const char* nome, Assistente& a) : a_(a) { setObjectName(nome); }

protected:
    tevora::ui::ContextoTela& ctx() { return a_.contexto(); }
    void mensagem(const std::string& codigo) { validacao::MostraMensagem(ctx().ui, ctx().referencias(), codigo); }
    Assistente& a_;
};

// A page's text: the lines as the wizard shows them.
QLabel* TextoPagina(const QStringList& linhas, QWidget* pai);

// "Informações do Ano-Base " with the year, the text and the drop-down of establishment lines.
class EscolhaEstabelecimento : public QWidget {
    Q_OBJECT
public:
    EscolhaEstabelecimento(const QStringList& texto, QWidget* pai = nullptr);
    // Fills the drop-down anew; nothing is chosen.
    void preenche(store::Banco& banco, const std::string& anBase);
    // The chosen line, or nullptr.
    const LinhaEstabelecimento* escolhida() const;
    QComboBox* lista() const { return cbEstabelecimento_; }

private:
    QLabel* pnAnoBase_;
    QComboBox* cbEstabelecimento_;
    std::vector<LinhaEstabelecimento> linhas_;
};

// "Estabelecimento selecionado " with its inscription, prefix and company name, read-only.
class GrupoEstabelecimento : public QGroupBox {
    Q_OBJECT
public:
    GrupoEstabelecimento(const QString& rotuloInscricao, const QString& rotuloRazao, QWidget* pai = nullptr);
    void mostra(const std::string& inscricao, const std::string& prefixo, const std::string& razao);

private:
    QLineEdit *edInscricao_, *edPrefixo_, *edRazaoSocial_;
};

} // namespace tevora::manutencao::ui
