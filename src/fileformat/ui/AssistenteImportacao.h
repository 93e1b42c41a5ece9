#pragma once
// The import wizard: choose and check a declaration file (page 1), choose its establishments
// (page 2), see the import report (page 3). A file whose structure fails ends on the
// structure-error page instead. The file's work tables stay in the data folder until the next
// analysis; the import itself is the core's (`ImportaEstabelecimentos`), one transaction per run.

#include "base/ui/Assistente.h"
#include "base/ui/ContextoTela.h"
#include "fileformat/Importacao.h"
#include "reports/Documento.h"
#include "reports/ui/AssistenteImpressao.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWizardPage>

#include <functional>

namespace tevora::fileformat::ui {

class AssistenteImportacao;

// Page 1: the file.
class TfmImporta01 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmImporta01(AssistenteImportacao& a);
    bool isComplete() const override { return !edArquivo_->text().trimmed().isEmpty(); }
    bool validatePage() override;
    int nextId() const override;

    QLineEdit* arquivo() const { return edArquivo_; }

private:
    void localiza();

    AssistenteImportacao& a_;
    QLineEdit* edArquivo_;
    QPushButton* btLocalizar_;
    tevora::ui::PainelProgresso* painel_;
    bool erroEstrutura_ = false;
};

// Page 2: the establishments of the file.
class TfmImporta02 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmImporta02(AssistenteImportacao& a);
    void initializePage() override;
    bool validatePage() override;

    relatorios::ui::ListaMarcavel* lista() const { return clEstabelecimentos_; }
    QRadioButton* selecionarTodos() const { return rbSelecionarTodos_; }
    QRadioButton* limparTodos() const { return rbLimparTodos_; }

private:
    void ofereceResponsavel();
    void clicouLinha(QListWidgetItem* item);
    void marcaTodos();
    std::vector<EstabelecimentoArquivo> escolhidos() const;

    AssistenteImportacao& a_;
    QLabel* lbSituacao_;
    relatorios::ui::ListaMarcavel* clEstabelecimentos_;
    QRadioButton *rbSelecionarTodos_, *rbLimparTodos_;
    tevora::ui::PainelProgresso* painel_;
};

// Page 3 and the structure-error page: a text and "Visualizar &Relatório".
class TfmImportaFim : public QWizardPage {
    Q_OBJECT
public:
    TfmImportaFim(AssistenteImportacao& a, const char* nome, const QStringList& textos);
};

class AssistenteImportacao : public tevora::ui::TAssistente {
    Q_OBJECT
public:
    enum Pagina { Arquivo, Escolha, Concluida, ErroEstrutura };

    // `anterior`: a file of the previous base year, read with its layout.
    AssistenteImportacao(tevora::ui::ContextoTela& contexto, bool anterior, QWidget* pai = nullptr);

    // "Atual - Ano 2009" or "Anterior - Ano 2008".
    const QString& textoModo() const { return modo_; }
    const ModoImportacao& modo() const { return importacao_; }
    bool retificacao = false;

    // For a file of the base year that another screen has just read into the work tables: the
    // wizard starts at the choice of establishments, every line ticked. Call before it is shown.
    void comecaNaEscolha(bool retificacaoDoArquivo);
    bool marcaTodosAoAbrir() const { return marcaTodos_; }

    // Shows a built report; the preview window unless a caller (a test) says otherwise.
    std::function<void(relatorios::Documento)> mostra;

    // Once the wizard has closed, whatever the way, its work tables go: they hold every
    // employee's personal data of the file. The analysis's belong to the screen that started at
    // the choice (comecaNaEscolha), which removes them itself.
    void done(int resultado) override;

private:
    void mudouPagina(int id);
    void visualiza();

    QString modo_;
    ModoImportacao importacao_;
    bool marcaTodos_ = false;
};

} // namespace tevora::fileformat::ui
