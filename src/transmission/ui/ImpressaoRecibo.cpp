/*
 * Lays out a transmission receipt as HTML in a QTextDocument and sends it either to a print
 * preview on an A4 high-resolution printer or to an A4 PDF file. Both outputs are built by
 * MontaDocumento, so they carry the same heading, table and closing text. When no printer is
 * installed the user is warned and the preview still opens, but its print actions are hidden.
 */
#include "transmission/ui/ImpressaoRecibo.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace tevora::ui {

namespace {

// Escaping makes a receipt value that contains characters such as < or & show as text instead of
// being read as markup.
QString Html(const std::string& s) { return QString::fromStdString(s).toHtmlEscaped(); }

// The report's document, with the parameters "AnoBase", "CREA", "CNPJ", "QtdVinc", "QtdEstab",
// "CRCArqKivo", "Data", "Hora", "Hash" and "CRCRecibo".
void MontaDocumento(QTextDocument& doc, const transmission::ValoresRecibo& r, const ValoresPrograma& v) {
    // Builds one table row: %1 takes the label as given and %2 the escaped value, shown in bold.
    auto linha = [](const char* rotulo, const std::string& valor) {
        return QString("<tr><td style='padding:4px 12px 4px 0'>%1</td><td style='padding:4px 0'><b>%2</b></td></tr>")
            .arg(rotulo, Html(valor));
    };
    // The date and time fields are joined as they come, with no separator between them.
    QString html = "<h2 align='center'>Recibo de Entrega da Declaração KIVO</h2>"
                   "<p align='center'>Ano-Base " +
                   Html(v.anoBase) + " &nbsp;-&nbsp; Versão " + Html(v.versao) + "</p><hr/><table>" +
                   linha("CREA (número do recibo)", r.crea) + linha("CNPJ/CEI", r.cnpj) +
                   linha("Estabelecimentos", r.qtdEstab) + linha("Vínculos", r.qtdVinc) +
                   linha("Entregue em", r.data + r.hora) + linha("Selo do arquivo", r.hash) +
                   linha("CRC do arquivo", r.crcArqKivo) + linha("CRC do recibo", r.crcRecibo) +
                   "</table><hr/><p>Este recibo comprova a entrega da declaração KIVO do ano-base " + Html(v.anoBase) +
                   ". Guarde-o junto com o arquivo transmitido.</p>";
    // This font applies to any text the HTML does not give a font of its own.
    doc.setDefaultFont(QFont("DejaVu Sans", 10));
    doc.setHtml(html);
}

} // namespace

void ImprimeReciboTransmissao(const transmission::ValoresRecibo& recibo, const ValoresPrograma& valores, Interacao& ui,
                              QWidget* pai) {
    // Checked once: the same answer decides both the warning and whether the print actions are
    // hidden.
    bool semImpressora = QPrinterInfo::availablePrinters().isEmpty();
    if (semImpressora) ui.mostra(TipoDialogo::Aviso, "Não há impressoras instaladas.", {Botao::Ok});
    QTextDocument doc;
    MontaDocumento(doc, recibo, valores);
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewDialog previa(&impressora, pai);
    previa.setWindowTitle("Visualização do Relatório");
    // Actions are matched by their text, in English or Portuguese, without regard to case; an
    // action whose text contains neither word stays visible.
    if (semImpressora) // preview only: the print actions of the preview's toolbar go
        for (QAction* a : previa.findChildren<QAction*>())
            if (a->text().contains("Print", Qt::CaseInsensitive) || a->text().contains("Imprim", Qt::CaseInsensitive))
                a->setVisible(false);
    // The preview emits paintRequested whenever it needs its pages. The lambda holds doc by
    // reference, which stays valid because exec() only returns when the dialog has closed.
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa, [&doc](QPrinter* p) { doc.print(p); });
    previa.exec();
}

bool GravaReciboTransmissaoPdf(const transmission::ValoresRecibo& recibo, const ValoresPrograma& valores,
                               const QString& arquivo) {
    QPdfWriter pdf(arquivo);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setTitle("Transmissao");
    QTextDocument doc;
    MontaDocumento(doc, recibo, valores);
    doc.print(&pdf);
    // Success is judged by a non-empty file on disk after printing.
    return QFileInfo(arquivo).size() > 0;
}

} // namespace tevora::ui
