/*
 * Routes a report document to the screen, a printer or a PDF file. MostraRelatorio chooses the
 * path. Printing goes through imprimeEm, which checks for a printer, lets the user or an installed
 * hook set up a QPrinter, and renders into it. PDF output goes straight to GravaPdf. Preview
 * builds a modal TfmVisualizacao whose QPrintPreviewWidget asks Renderiza to draw the pages
 * whenever it needs them. Two process-wide hooks, set with DefineHaImpressora and
 * DefineDialogoImpressao, replace the printer query and the print dialog for every later call
 * while they hold a function.
 */
#include "reports/ui/Visualizacao.h"

#include "base/ui/Dialogos.h"
#include "reports/ui/Renderizador.h"
#include "reports/ui/Saida.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tevora::relatorios::ui {

namespace {

// Holds the printer-query hook as a function-local static, so it exists before its first use. It
// stays empty until DefineHaImpressora sets it, and while empty HaImpressora asks Qt instead.
std::function<bool()>& consultaImpressora() {
    static std::function<bool()> f;
    return f;
}

// Holds the print-dialog hook. While it is empty, escolheImpressora shows the real QPrintDialog.
std::function<bool(QPrinter&)>& dialogoImpressao() {
    static std::function<bool(QPrinter&)> f;
    return f;
}

// Used both for the print error and for the preview's status line, so the two show the same words.
const char* const kSemImpressora = "Não é possível imprimir: não há impressoras instaladas.";

// Returns true when the printer is set up and printing should go on. An installed hook decides on
// its own. Otherwise the dialog allows printing to a file, collating copies and choosing the page
// size, and any answer other than Accept counts as a cancel.
bool escolheImpressora(QWidget* pai, QPrinter& impressora) {
    if (dialogoImpressao()) return dialogoImpressao()(impressora);
    QPrintDialog d(&impressora, pai);
    d.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                 QAbstractPrintDialog::PrintShowPageSize);
    return d.exec() == QDialog::Accepted;
}

// Printing path shared by the preview's button and Destino::Imprimir. It checks for a printer
// first so that no dialog opens when none exists, then names the job after the document's title,
// lets the user choose, and renders.
bool imprimeEm(QWidget* pai, Documento& doc, Interacao& ui) {
    if (!HaImpressora()) {
        ui.mostra(TipoDialogo::Erro, kSemImpressora);
        return false;
    }
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(QString::fromStdString(doc.titulo));
    if (!escolheImpressora(pai, impressora)) return false;
    // A cancel in the dialog returns false before anything is drawn. Otherwise the result is true
    // only when Renderiza returns a positive value.
    return Renderiza(doc, impressora) > 0;
}

} // namespace

bool HaImpressora() {
    // An installed query replaces the system list entirely, so the answer can be forced either
    // way.
    if (consultaImpressora()) return consultaImpressora()();
    return !QPrinterInfo::availablePrinters().isEmpty();
}

void DefineHaImpressora(std::function<bool()> consulta) { consultaImpressora() = std::move(consulta); }

void DefineDialogoImpressao(std::function<bool(QPrinter&)> dialogo) { dialogoImpressao() = std::move(dialogo); }

// Converts the Qt path to std::string for GravaPdf and passes its result through unchanged.
bool SalvaPdf(Documento& doc, const QString& arquivo) { return GravaPdf(doc, arquivo.toStdString()); }

TfmVisualizacao::TfmVisualizacao(Documento doc, Interacao& ui, bool imprimir, QWidget* pai)
    : QDialog(pai), doc_(std::move(doc)), ui_(ui) {
    setObjectName("TfmVisualizacao");
    setWindowTitle(QStringLiteral("Visualização do Relatório"));
    impressora_ = new QPrinter(QPrinter::HighResolution);
    // The preview lays the pages out on a PDF-like device; printing uses a printer of its own.
    impressora_->setOutputFormat(QPrinter::PdfFormat);
    // The preview draws into impressora_, whose PDF output format is set just above. imprime
    // builds a separate QPrinter, so settings chosen in the print dialog do not change what the
    // preview shows.
    previa_ = new QPrintPreviewWidget(impressora_, this);
    previa_->setObjectName("rvPrevia");
    // Each time the preview needs its pages it emits paintRequested, and the document is rendered
    // again from doc_, which the dialog keeps for its whole life.
    connect(previa_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { Renderiza(doc_, *p); });

    auto* barra = new QToolBar(this);
    barra->setObjectName("tbVisualizacao");
    auto* acaoImprimir = barra->addAction(QStringLiteral("&Imprimir..."), this, &TfmVisualizacao::imprime);
    acaoImprimir->setObjectName("acImprimir");
    acaoImprimir->setShortcut(QKeySequence::Print);
    // Without a printer the action is still present but disabled, so Ctrl+P does nothing instead
    // of raising the error.
    acaoImprimir->setEnabled(imprimir);
    auto* acaoPdf = barra->addAction(QStringLiteral("&Salvar como PDF... (Ctrl+S)"), this, &TfmVisualizacao::salvaPdf);
    acaoPdf->setObjectName("acSalvarPdf");
    acaoPdf->setShortcut(QKeySequence::Save);
    barra->addSeparator();
    barra->addAction(QStringLiteral("Primeira"), previa_, [this] { previa_->setCurrentPage(1); });
    barra->addAction(QStringLiteral("Anterior"), previa_,
                     [this] { previa_->setCurrentPage(std::max(1, previa_->currentPage() - 1)); });
    barra->addAction(QStringLiteral("Próxima"), previa_,
                     [this] { previa_->setCurrentPage(previa_->currentPage() + 1); });
    barra->addAction(QStringLiteral("Última"), previa_, [this] { previa_->setCurrentPage(previa_->pageCount()); });
    barra->addSeparator();
    auto* mais = barra->addAction(QStringLiteral("Ampliar"), previa_, [this] { previa_->zoomIn(); });
    mais->setShortcut(QKeySequence::ZoomIn);
    auto* menos = barra->addAction(QStringLiteral("Reduzir"), previa_, [this] { previa_->zoomOut(); });
    menos->setShortcut(QKeySequence::ZoomOut);
    barra->addAction(QStringLiteral("100 %"), previa_, [this] { previa_->setZoomFactor(1.0); });
    barra->addSeparator();
    auto* fechar = barra->addAction(QStringLiteral("&Fechar"), this, &QDialog::accept);
    fechar->setObjectName("acFechar");

    // The toolbar is reached with Tab like any other control.
    for (auto* b : barra->findChildren<QToolButton*>()) b->setFocusPolicy(Qt::TabFocus);
    lbSituacao_ = new QLabel(this);
    lbSituacao_->setObjectName("lbSituacao");
    lbSituacao_->setContentsMargins(6, 2, 6, 2);
    // Example: with imprimir false, the line shows the no-printer message followed by the Ctrl+S
    // hint, and situacao() returns that text.
    lbSituacao_->setText(imprimir ? QStringLiteral("Ctrl+P imprime; Ctrl+S salva como PDF.")
                                  : QString::fromUtf8(kSemImpressora) + QStringLiteral(" Ctrl+S salva como PDF."));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra);
    layout->addWidget(previa_);
    layout->addWidget(lbSituacao_);
    // Uses a fixed zoom of 1.0 rather than a fit mode. updatePreview then renders right away, so
    // paginas() already returns the page count when the constructor finishes.
    previa_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    previa_->setZoomFactor(1.0);
    previa_->updatePreview();
    setWindowState(windowState() | Qt::WindowMaximized);
}

int TfmVisualizacao::paginas() const { return previa_->pageCount(); }

QString TfmVisualizacao::situacao() const { return lbSituacao_->text(); }

// imprimeEm reports failures to the user through ui_; the slot itself returns nothing.
void TfmVisualizacao::imprime() { imprimeEm(this, doc_, ui_); }

void TfmVisualizacao::salvaPdf() {
    QString arquivo = tevora::ui::Dialogos::salvaArquivo(this, QStringLiteral("Salvar como PDF"),
                                                         tevora::ui::Dialogos::pastaParaSalvar() + "/relatorio.pdf",
                                                         QStringLiteral("Adobe Acrobat (PDF) (*.pdf)"));
    if (arquivo.isEmpty()) return;
    // Example: "relatorio" becomes "relatorio.pdf", while "Relatorio.PDF" is kept as typed.
    if (!arquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) arquivo += QLatin1String(".pdf");
    if (!SalvaPdf(doc_, arquivo))
        ui_.mostra(TipoDialogo::Erro, "Não foi possível gravar o arquivo " + arquivo.toStdString() + ".");
}

// For preview it returns true however the dialog is closed. For printing and PDF it returns false
// on a cancel, a missing printer or a failed write, and reports the last two through ui.
bool MostraRelatorio(QWidget* pai, Documento doc, Destino destino, Interacao& ui) {
    switch (destino) {
    case Destino::Imprimir: return imprimeEm(pai, doc, ui);
    case Destino::Pdf: {
        QString arquivo = tevora::ui::Dialogos::salvaArquivo(pai, QStringLiteral("Salvar como PDF"),
                                                             tevora::ui::Dialogos::pastaParaSalvar() + "/relatorio.pdf",
                                                             QStringLiteral("Adobe Acrobat (PDF) (*.pdf)"));
        // An empty name from the save dialog is a cancel, so no error is shown.
        if (arquivo.isEmpty()) return false;
        if (SalvaPdf(doc, arquivo)) return true;
        ui.mostra(TipoDialogo::Erro, "Não foi possível gravar o arquivo " + arquivo.toStdString() + ".");
        return false;
    }
    case Destino::Visualizar: {
        // The document is moved into the dialog, which runs modally on the stack. Whether printing
        // is offered is decided once, here, from HaImpressora.
        TfmVisualizacao v(std::move(doc), ui, HaImpressora(), pai);
        v.exec();
        return true;
    }
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

} // namespace tevora::relatorios::ui
