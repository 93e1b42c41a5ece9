#pragma once
// The one door through which every screen shows a report: the preview window "Visualização do
// Relatório" (maximised, 100 %), a printer (copies, collation, duplex in the print dialog), or
// a PDF file the user names. Without an installed printer the preview offers no printing but
// still saves as PDF.

#include "base/Interacao.h"
#include "reports/Documento.h"

#include <QDialog>
#include <QLabel>
#include <QString>

#include <functional>

class QPrinter;
class QPrintPreviewWidget;
class QAction;

namespace tevora::relatorios::ui {

enum class Destino { Visualizar, Imprimir, Pdf };

// True when the system reports at least one printer.
bool HaImpressora();

// Replaces the system's answer (tests, and machines whose printers are to be ignored).
void DefineHaImpressora(std::function<bool()> consulta);
// Replaces the print dialog: the function receives the printer to set up and returns false for
// a cancel (tests print to a PDF file through it).
void DefineDialogoImpressao(std::function<bool(QPrinter&)> dialogo);

// Runs the report to the destination. Without a printer the preview opens all the same (it saves
// as PDF) and says so once, in its status line; printing without a printer shows "Não é possível
// imprimir: não há impressoras instaladas." as an error and does nothing. Returns false when
// nothing was produced (cancelled, no printer, file not written).
bool MostraRelatorio(QWidget* pai, Documento doc, Destino destino, Interacao& ui);

// Saves the report as PDF at `arquivo` (the preview's "Salvar como PDF...").
bool SalvaPdf(Documento& doc, const QString& arquivo);

class TfmVisualizacao : public QDialog {
    Q_OBJECT
public:
    TfmVisualizacao(Documento doc, Interacao& ui, bool imprimir, QWidget* pai = nullptr);
    QPrintPreviewWidget* previa() const { return previa_; }
    // The status line: what the preview cannot do here (print without a printer), and how to save.
    QString situacao() const;
    int paginas() const;

public slots:
    void imprime();
    void salvaPdf();

private:
    Documento doc_;
    Interacao& ui_;
    QPrintPreviewWidget* previa_;
    QPrinter* impressora_;
    QLabel* lbSituacao_;
};

} // namespace tevora::relatorios::ui
