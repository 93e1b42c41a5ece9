#pragma once
// The analyser wizard and, in its partition mode, the wizard that splits a file of more than
// 50,000 bonds. Page 1 (`TfmAnalisa01`): the file, its structure analysis and (analyser) the
// consistency run; a structural fault ends on `TfmAnalisaErro`. Page 2 (`TfmAnalisa02`): what the
// run found, and the recording again (a sealed file, or in partition mode unsealed volumes).
// Page 3 (`TfmAnalisa03`): the summary, label and transmission. From page 2 a file with errors
// can be brought into the store: the rules page (`TfmAnalisaRegras`), then the import wizard's
// choice of establishments over the work tables already read.

#include "base/ui/Assistente.h"
#include "base/ui/ContextoTela.h"
#include "consistency/ConsisteDeclaracao.h"
#include "fileformat/Analisador.h"
#include "recording/Unidades.h"
#include "reports/Documento.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWizardPage>

#include <filesystem>
#include <functional>

namespace tevora::ui {
class BotoesResumo;
class LocalGravado;
} // namespace tevora::ui

namespace tevora::fileformat::ui {

class AssistenteAnalisador;

class TfmAnalisa01 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmAnalisa01(AssistenteAnalisador& a);
    void initializePage() override;
    bool isComplete() const override { return !edArquivo_->text().trimmed().isEmpty(); }
    bool validatePage() override;
    int nextId() const override;

    QLineEdit* arquivo() const { return edArquivo_; }
    tevora::ui::PainelProgresso* estrutura() const { return pnEstrutura_; }
    tevora::ui::PainelProgresso* verificacao() const { return pnVerificacao_; }

private:
    void localiza();
    // The file's checks in the order of the function chosen; false when the page stays.
    bool analisa(const std::filesystem::path& arquivo);
    void mostraAndamento(bool andamento);

    AssistenteAnalisador& a_;
    QWidget* pnArquivo_;
    QLineEdit* edArquivo_;
    QPushButton* btLocalizar_;
    QWidget* pnAndamento_;
    QLabel *lbAcao_, *lbNomeArquivo_;
    tevora::ui::PainelProgresso *pnEstrutura_, *pnVerificacao_;
    bool erroEstrutura_ = false;
};

class TfmAnalisaErro : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmAnalisaErro(AssistenteAnalisador& a);
    int nextId() const override { return -1; }
    void initializePage() override;
    void cleanupPage() override;

private:
    AssistenteAnalisador& a_;
    QPushButton* btRelatorio_;
};

class TfmAnalisa02 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmAnalisa02(AssistenteAnalisador& a);
    void initializePage() override;
    void cleanupPage() override;
    bool isComplete() const override;
    bool validatePage() override;
    int nextId() const override;

    QComboBox* drive() const { return cbDrive_; }
    QLineEdit* crea() const { return edCrea_; }

private:
    void relatorio(bool avisos);
    void corrige();
    bool grava();

    AssistenteAnalisador& a_;
    QWidget* conteudo_;
    QLabel *lbTexto_, *lbLinhaAvisos_, *lbCorrecao_;
    QPushButton *btErros_, *btAvisos_, *btCorrigir_;
    QWidget* pnGravacao_;
    QComboBox* cbDrive_;
    QLabel* lbCrea_;
    QLineEdit* edCrea_;
    tevora::ui::PainelProgresso* painel_;
    std::vector<std::string> letras_;
    bool corrigir_ = false;
};

class TfmAnalisa03 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmAnalisa03(AssistenteAnalisador& a);
    void initializePage() override;
    int nextId() const override { return -1; }

    tevora::ui::BotoesResumo* botoes() const { return botoes_; }
    tevora::ui::LocalGravado* local() const { return local_; }

private:
    AssistenteAnalisador& a_;
    QLabel *lbSucesso_, *lbInstrucoes_, *lbResumo_;
    tevora::ui::LocalGravado* local_;
    tevora::ui::BotoesResumo* botoes_;
};

class TfmAnalisaRegras : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmAnalisaRegras(AssistenteAnalisador& a);
    bool validatePage() override;
    int nextId() const override { return -1; }

private:
    AssistenteAnalisador& a_;
};

class AssistenteAnalisador : public tevora::ui::TAssistente {
    Q_OBJECT
public:
    enum Pagina { Arquivo, ErroEstrutura, Resultado, Conclusao, Regras };
    enum class Modo { Analisador, Particao };

    AssistenteAnalisador(tevora::ui::ContextoTela& contexto, Modo modo, QWidget* pai = nullptr);
    // Started from the transmission screen: the file is chosen and the analysis starts at once.
    AssistenteAnalisador(tevora::ui::ContextoTela& contexto, const std::filesystem::path& arquivo,
                         QWidget* pai = nullptr);

    bool particao() const { return modo_ == Modo::Particao; }
    bool daTransmissao() const { return !arquivoDado_.empty(); }
    const std::filesystem::path& arquivoDado() const { return arquivoDado_; }
    // The caption of page 1, and of the pages after it.
    QString titulo(bool depoisDaAnalise) const;

    // What the analysis found: the rectification flag and the CREA the file carries.
    ResultadoAnalisador analise;
    consistencia::ResultadoConsistencia consistencia = consistencia::ResultadoConsistencia::SemFalhas;
    consistencia::ContadorErroAviso& contador();
    recording::Unidades unidades();

    // Shows a built report; the preview window unless a caller (a test) says otherwise.
    std::function<void(relatorios::Documento)> mostra;
    // Where removable drives are looked for; the system's mounted volumes unless a test says otherwise.
    std::function<std::vector<std::filesystem::path>()> removiveis;
    // The import wizard over the work tables (modal); true when the import was made.
    std::function<bool(bool retificacao)> importa;
    // Set by "&Transmitir": the caller opens the transmission window once the wizard has closed.
    bool transmitir = false;

public slots:
    void done(int resultado) override;

private:
    void monta();
    void mudouPagina(int id);

    Modo modo_;
    std::filesystem::path arquivoDado_;
    QString ano_;
    bool gravou_ = false;
};

} // namespace tevora::fileformat::ui
