#pragma once
// "Consulta Arquivo do Ano-Base": the choice of the declaration file to consult, its structure
// analysis into the work tables, and the error state of a file whose structure fails, from
// which its structure errors can be viewed.

#include "base/ui/ContextoTela.h"
#include "reports/Documento.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

#include <functional>

namespace tevora::fileformat {
class TAnaliseEstrutura;
}

namespace tevora::fileformat::ui {

class TfmConsultaDisquete : public QDialog {
    Q_OBJECT
public:
    // Ends with `Consultar` when the file was analysed and can be browsed.
    enum { Consultar = 3 };
    explicit TfmConsultaDisquete(tevora::ui::ContextoTela& contexto, QWidget* pai = nullptr);

    // The state a file with structure errors leaves: its text, "Visualizar &Erros", "&Voltar".
    void mostraErro();
    bool emErro() const { return paginas_->currentIndex() == 1; }

    // Shows the built report; the preview window unless a caller (a test) says otherwise.
    std::function<void(relatorios::Documento)> mostraRelatorio;

public slots:
    void localiza();
    void consulta(const QString& arquivo);
    void visualizaErros();

protected:
    void reject() override;

private:
    void montaEscolha(QWidget* pagina);
    void montaErro(QWidget* pagina);
    void saiuDoArquivo(QWidget* antes, QWidget* agora);

    tevora::ui::ContextoTela& contexto_;
    QStackedWidget* paginas_;
    QLineEdit* edArquivo_;
    QPushButton *btLocalizar_, *btCancelar_, *btErros_, *btVoltar_;
    QLabel* lbVerificando_;
    QProgressBar* pbVerificando_;
    TAnaliseEstrutura* analise_ = nullptr;
    bool consultando_ = false;
};

// The whole consultation from the main window: the file choice, then the browse screens.
void ConsultaArquivo(tevora::ui::ContextoTela& contexto, QWidget* pai);

} // namespace tevora::fileformat::ui
