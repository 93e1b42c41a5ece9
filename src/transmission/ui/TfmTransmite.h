#pragma once
// The transmission screen: lists the declaration files of Transmite/ or a removable drive,
// hands a file to the transmitter and waits for it, prints receipts, and sends a file to the
// consultation or the analyser. Opened in two modes by the main window.

#include "base/Interacao.h"
#include "base/ValoresPrograma.h"
#include "recording/Unidades.h"
#include "transmission/Listagem.h"
#include "transmission/Recibo.h"
#include "transmission/Transmissao.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace tevora::store {
class TdmTevora;
}
namespace tevora::fileformat {
class TAnaliseEstrutura;
}

namespace tevora::ui {

class TfmTransmite : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Transmitir, Imprimir };

    // `unidades`: where "C:" and "A:" look (Transmite/ and the first removable volume).
    TfmTransmite(store::TdmTevora& dados, Interacao& ui, ValoresPrograma& valores, recording::Unidades unidades,
                 QWidget* pai = nullptr);
    ~TfmTransmite() override;

    // Caption, instruction text and buttons of the mode; clears the list.
    void preparaModo(Modo modo);
    Modo modo() const { return modo_; }

    // What prints a receipt (the report "Transmissao"); the preview by default.
    using Impressor = std::function<void(const transmission::ValoresRecibo&)>;
    void defineImpressor(Impressor impressor) { impressor_ = std::move(impressor); }
    // The screens this one opens, given by the main window: the consultation of a file (with
    // true when the analysis found a structural fault) and the analyser with a file's path.
    void defineConsulta(std::function<void(bool erroEstrutura)> abre) { abreConsulta_ = std::move(abre); }
    void defineAnalisador(std::function<void(const std::filesystem::path&)> abre) { abreAnalisador_ = std::move(abre); }

    const std::vector<transmission::ArquivoListado>& linhas() const { return linhas_; }
    bool aguardandoTransmissor() const { return aguardando_; }

public slots:
    void listaC();
    void listaA();
    void transmite();
    void imprime();
    void consulta();
    void analisa();
    void cancela();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void montaTela();
    QWidget* montaLegenda();
    void lista(const std::string& letra);
    void preencheLista();
    void selecaoMudou();
    void habilitaAcoes(bool transmitirEConsultar, bool imprimirEAnalisar);
    void habilitaUnidades(bool sim);
    std::vector<transmission::ArquivoListado> selecionados() const;
    transmission::FimTransmissor esperaTransmissor(const std::filesystem::path& programa);

    store::TdmTevora& dados_;
    Interacao& ui_;
    ValoresPrograma& valores_;
    recording::Unidades unidades_;
    Modo modo_ = Modo::Transmitir;
    std::vector<transmission::ArquivoListado> linhas_;
    Impressor impressor_;
    std::function<void(bool)> abreConsulta_;
    std::function<void(const std::filesystem::path&)> abreAnalisador_;
    fileformat::TAnaliseEstrutura* analise_ = nullptr; // while a consultation's analysis runs
    bool aguardando_ = false;

    QLabel* lbInstrucao_;
    QTreeWidget* lvArquivos_;
    QPushButton* btDriveC_;
    QPushButton* btDriveA_;
    QPushButton* btTransmitir_;
    QPushButton* btConsultar_;
    QPushButton* btAnalisar_;
    QPushButton* btImprime_;
    QPushButton* btCancelar_;
    QCheckBox* cbCertificacao_;
    QLabel* lbVerificando_;
    QProgressBar* pbVerificando_;
    QLabel* lbAguardando_;
};

} // namespace tevora::ui
