// The recording and rectification wizards driven through their pages offscreen, with a scripted user.

#include "LojaGravacao.h"
#include "base/ui/Dialogos.h"
#include "entry/DadosResponsavel.h"
#include "entry/ui/TfmConsultaCodigo.h"
#include "fileformat/AnaliseEstrutura.h"
#include "fileformat/Cp1252.h"
#include "recording/Selo.h"
#include "recording/ui/AssistenteGravacao.h"
#include "recording/ui/PaginasGravacao.h"
#include "reports/Catalogo.h"
#include "suporte/Atalhos.h"
#include "support/InteracaoCalada.h"
#include "validation/Formatos.h"
#include "validation/Geral.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <sstream>

using namespace tevora;
using namespace tevora::ui;
using teste::LojaGravacao;
using P = AssistenteGravacao::Pagina;

namespace {

// Opens a wizard whose reports are collected in loja.mostrados and which sees no removable drives.
// It is returned as a unique_ptr so that each test owns it and it is destroyed at the end of that
// test.
std::unique_ptr<AssistenteGravacao> assistente(LojaGravacao& loja, bool retificacao = false) {
    auto a = std::make_unique<AssistenteGravacao>(*loja.tela, retificacao);
    a->mostra = [&loja](relatorios::Documento d) { loja.mostrados.push_back(std::move(d)); };
    a->removiveis = [] { return std::vector<std::filesystem::path>{}; };
    a->show();
    return a;
}

// Saves a picture of the widget as a PNG under the build's binary folder, for inspection; nothing
// is compared with it.
void grava(QWidget& w, const QString& nome) { w.grab().save(QStringLiteral(TEVORA_BIN_DIR "/") + nome + ".png"); }

// From the welcome page to the responsible page, every establishment chosen.
void ateResponsavel(AssistenteGravacao& a) {
    // Leaves the welcome page, ticks "all establishments" and moves on; this assumes the store has
    // at least one establishment.
    a.next();
    a.currentPage()->findChild<QCheckBox*>("cbTodas")->setChecked(true);
    a.next();
}

// On to the result page.
void ateResultado(AssistenteGravacao& a) {
    ateResponsavel(a);
    // Pressing Avançar on the responsible page runs the consistency check before the result page
    // is shown.
    a.next();
}

// Fills the result page's drive (the hard disk) and date.
void preencheGeracao(AssistenteGravacao& a, const QString& data = "15012010") {
    // "Drive C:" is found by its text, so the choice does not depend on the order of the list.
    auto* drive = a.currentPage()->findChild<QComboBox*>("cbDrive");
    drive->setCurrentIndex(drive->findText("Drive C:"));
    a.currentPage()->findChild<QLineEdit*>("deDataGeracao")->setText(data);
}

std::string conteudo(const QString& arquivo) {
    // Reads the file in binary mode so that line ends reach the caller unchanged.
    std::ifstream in(arquivo.toStdString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Records of the file, without their line ends.
std::vector<std::string> registros(const QString& arquivo) {
    std::vector<std::string> r;
    std::string t = conteudo(arquivo);
    // Records are 550 bytes long and followed by a 2-byte line end, hence the 552 stride. A
    // 1104-byte file yields the records at 0 and 552, and a trailing piece shorter than 550 bytes
    // is dropped.
    for (size_t p = 0; p + 550 <= t.size(); p += 552) r.push_back(t.substr(p, 550));
    return r;
}

// Spoils the PIS of the first bond: an error of the consistency run.
void estragaPrimeiroVinculo(LojaGravacao& loja) {
    // Changes only the bond with the lowest rid.
    loja.banco().executa("UPDATE BD8VINC SET CoPisPasepEmpregado = '12345678901' WHERE rid = (SELECT min(rid) FROM "
                         "BD8VINC)");
    // Closes everything the database has open once the change is made, before the wizard is opened
    // on this store.
    loja.banco().fechaTudo();
}

} // namespace

class TstGravacao : public QObject {
    Q_OBJECT
private slots:
    // A store built with 0: Avançar on the welcome page shows message 1700 and stays on that page;
    // Voltar is disabled from the start.
    void semEstabelecimentoMostra1700() {
        LojaGravacao loja(0);
        auto a = assistente(loja);
        QCOMPARE(a->windowTitle(), QString("Assistente para Gravação"));
        QVERIFY(!a->button(QWizard::BackButton)->isEnabled());
        grava(*a, "tela-gravacao-00");
        loja.esperaMensagem("1700");
        a->next();
        QCOMPARE(a->currentId(), int(P::Boas));
    }

    void nenhumEscolhidoMostra1301() {
        LojaGravacao loja(12);
        auto a = assistente(loja);
        a->next();
        QCOMPARE(a->currentId(), int(P::Estabelecimentos));
        auto* lista = a->currentPage()->findChild<QListWidget*>("clEstabelecimentos");
        QCOMPARE(lista->count(), int(loja.estabelecimentos().size()));
        // The first item begins with the formatted inscription of the first establishment, padded
        // on the right to 18 characters, which shows the list follows the store's order.
        QVERIFY(lista->item(0)->text().startsWith(QString::fromStdString(validacao::BrancosDireita(
            validacao::FormataInscricao(loja.estabelecimentos()[0]["CoCgcCeiEstabelecimento"], "1"), 18))));
        grava(*a, "tela-gravacao-02");
        // Nothing has been ticked, so Avançar must show 1301 and stay on the establishment page.
        loja.esperaMensagem("1301");
        a->next();
        QCOMPARE(a->currentId(), int(P::Estabelecimentos));
    }

    // The whole path with a store that has no errors: one sealed file that the structure analysis
    // passes, its header fields, the reports, saving the summary as a PDF, and the handover to
    // transmission.
    void lojaLimpaGravaArquivoSeladoEResumo() {
        LojaGravacao loja(30);
        auto a = assistente(loja);
        a->next();
        a->currentPage()->findChild<QCheckBox*>("cbTodas")->setChecked(true);
        a->next();
        QCOMPARE(a->currentId(), int(P::Responsavel));
        QCOMPARE(a->currentPage()->findChild<QLineEdit*>("deNumero")->text(), QString("120"));
        grava(*a, "tela-gravacao-01");
        a->next();
        QCOMPARE(a->currentId(), int(P::Resultado));
        QCOMPARE(relatorios::ContaErros(loja.banco(), false), std::int64_t(0));
        auto* avancar = a->button(QWizard::CommitButton);
        // Once the run is committed, only Avançar can be used: Voltar is disabled.
        QVERIFY(avancar->isVisible() && avancar->isEnabled());
        QVERIFY(!a->button(QWizard::BackButton)->isEnabled());
        QVERIFY(a->currentPage()->findChild<QLineEdit*>("edCrea")->isHidden());
        grava(*a, "tela-gravacao-03");
        preencheGeracao(*a);
        a->next();
        QCOMPARE(a->currentId(), int(P::Conclusao));
        QVERIFY(a->currentPage()->findChild<QLabel*>("lbImportante")->text().contains("transmissor Tramix2009 deve"));
        grava(*a, "tela-gravacao-04");

        QStringList arquivos = loja.arquivos();
        QCOMPARE(arquivos.size(), 1);
        QVERIFY(arquivos[0].endsWith("01G.dec"));
        QCOMPARE(loja.todosArquivos().size(), 1);
        const QString caminho = loja.pasta.filePath("Transmite/" + arquivos[0]);
        QVERIFY(recording::ComparaHash(caminho.toStdString()));
        fileformat::TAnaliseEstrutura analise(loja.dados->referencias());
        // The analysis writes its counts to these; t1 must equal the number of establishments.
        long t1 = 0, t2 = 0;
        teste::InteracaoCalada calada;
        QCOMPARE(analise.Analisa(caminho.toStdString(), "2009", false, true, t1, t2, loja.banco().pasta(), calada),
                 fileformat::ResultadoAnalise::Correta);
        QCOMPARE(t1, long(loja.estabelecimentos().size()));
        // Outside a rectification the header carries no receipt number, and the generation date given.
        auto r = registros(caminho);
        // Offsets inside the header record: 12 characters at 371 for the receipt number, all zeros
        // outside a rectification, and 8 at 231 for the generation date as keyed.
        QCOMPARE(QString::fromStdString(r.front().substr(371, 12)), QString("000000000000"));
        QCOMPARE(QString::fromStdString(r.front().substr(231, 8)), QString("15012010"));
        QCOMPARE(loja.valores.ultimoNome + ".dec", arquivos[0].toStdString());
        QCOMPARE(a->currentPage()->findChild<QLabel*>("lbLocal")->text(),
                 "Arquivo gravado: " + arquivos[0] +
                     "\nPasta: " + QDir::toNativeSeparators(loja.pasta.filePath("Transmite")));

        // The summary and the label.
        a->currentPage()->findChild<QPushButton*>("btResumo")->click();
        a->currentPage()->findChild<QPushButton*>("btEtiqueta")->click();
        QCOMPARE(loja.mostrados.size(), size_t(2));
        QCOMPARE(QString::fromStdString(loja.mostrados[0].nome), QString("rptProtocolo"));
        QCOMPARE(QString::fromStdString(loja.mostrados[1].nome), QString("rptEtiqueta"));

        // The summary as PDF, then the same name again: refused, then allowed.
        const QString pdf = loja.pasta.filePath("Resumo_" + QString::fromStdString(loja.valores.ultimoNome));
        // Scripted answers for the save dialogs, one path for each of the three saves below.
        Dialogos::defineRespostas({pdf, pdf, pdf});
        loja.ui.espera(TipoDialogo::Informacao, "Documento salvo com sucesso.");
        a->currentPage()->findChild<QPushButton*>("btSalvarResumo")->click();
        QVERIFY(QFileInfo::exists(pdf + ".pdf"));
        // Cutting the file to 3 bytes lets the size show whether a later save wrote over it:
        // refusing keeps 3, and accepting brings it above 1000.
        QFile::resize(pdf + ".pdf", 3);
        const std::string pergunta = "Já existe um arquivo de nome \"Resumo_" + loja.valores.ultimoNome +
                                     ".pdf\" no caminho especificado.\nAutoriza gravar sobre?";
        loja.ui.espera(TipoDialogo::Confirmacao, pergunta, Botao::Nao);
        a->currentPage()->findChild<QPushButton*>("btSalvarResumo")->click();
        QCOMPARE(QFileInfo(pdf + ".pdf").size(), qint64(3));
        loja.ui.espera(TipoDialogo::Confirmacao, pergunta, Botao::Sim);
        loja.ui.espera(TipoDialogo::Informacao, "Documento salvo com sucesso.");
        a->currentPage()->findChild<QPushButton*>("btSalvarResumo")->click();
        QVERIFY(QFileInfo(pdf + ".pdf").size() > 1000);
        QFile::copy(pdf + ".pdf", QStringLiteral(TEVORA_BIN_DIR "/resumo-gravacao.pdf"));
        // The responsible's address whole, its number as keyed rather than as stored ("000120").
        QProcess texto;
        // Extracts the PDF's text with pdftotext so its content can be searched; the test depends
        // on that tool being installed.
        texto.start("pdftotext", {"-layout", pdf + ".pdf", "-"});
        QVERIFY(texto.waitForFinished(-1));
        const QString resumo = QString::fromUtf8(texto.readAllStandardOutput());
        QVERIFY2(resumo.contains("RUA DAS PALMEIRAS, 120 "), qPrintable(resumo));
        // Clears the scripted answers so that they do not carry over.
        Dialogos::defineRespostas({});

        a->currentPage()->findChild<QPushButton*>("btTransmitir")->click();
        // Transmission sets the flag and hides the wizard.
        QVERIFY(a->transmitir);
        QVERIFY(!a->isVisible());

        // The next recording offers the date given this time; the save dialog starts where the
        // summary was saved.
        auto b = assistente(loja);
        ateResultado(*b);
        // A new wizard on the same store offers the last generation date, shown formatted.
        QCOMPARE(b->currentPage()->findChild<QLineEdit*>("deDataGeracao")->text(), QString("15/01/2010"));
        QCOMPARE(Dialogos::pastaParaSalvar(), loja.pasta.path());
    }

    // A CPF responsible: the number left copies itself into "CPF do Responsável"; Avançar judges
    // the two together and stores the inscription in 14 characters.
    void responsavelCpfCopiadoParaOCpfDoResponsavel() {
        // Opening the wizard on a store built with 4, with a CPF responsible party.
        LojaGravacao loja(4);
        auto a = assistente(loja);
        QVERIFY(QTest::qWaitForWindowActive(a.get()));
        ateResponsavel(*a);
        QCOMPARE(a->currentId(), int(P::Responsavel));
        auto* pagina = a->currentPage();
        auto digita = [&](const char* nome, const QString& texto) {
            auto* e = pagina->findChild<QLineEdit*>(nome);
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, texto);
            QTest::keyClick(e, Qt::Key_Tab);
            QCoreApplication::processEvents();
        };
        pagina->findChild<QRadioButton*>("rbCpf")->click();
        digita("mdInscricao", "21586328956");
        // The masks format the eleven digits, and the copy reaches "CPF do Responsável" in the
        // same format.
        QCOMPARE(pagina->findChild<QLineEdit*>("mdInscricao")->text(), QString("215.863.289-56"));
        QCOMPARE(pagina->findChild<QLineEdit*>("deCpfResponsavel")->text(), QString("215.863.289-56"));
        // Another CPF for the person: refused on Avançar, on that field.
        digita("deCpfResponsavel", "08249270010");
        // Registered before Avançar; the refusal must also put the focus back on the field in
        // conflict.
        loja.esperaMensagem("0210");
        a->next();
        QCOMPARE(a->currentId(), int(P::Responsavel));
        QCOMPARE(QApplication::focusWidget(), pagina->findChild<QWidget*>("deCpfResponsavel"));
        digita("deCpfResponsavel", "21586328956");
        a->next();
        QCOMPARE(a->currentId(), int(P::Resultado));
        auto r = entrada::LeResponsavel(loja.banco());
        QCOMPARE(QString::fromStdString(r["InInscrResponsavel"]), QString("4"));
        // Eleven digits zero-filled to 14: "21586328956" becomes "00021586328956".
        QCOMPARE(QString::fromStdString(r["CoCgcCeiResponsavel"]), QString("00021586328956"));
        QCOMPARE(QString::fromStdString(r["CoCpfResponsavel"]), QString("21586328956"));
    }

    // Keys go where the focus is, as a person types: Enter after the district reaches the CEP, whose
    // mask must take the digits even though the district's check shows the row again meanwhile.
    void enterDoBairroDigitaOCepEOMunicipio() {
        LojaGravacao loja(4);
        auto a = assistente(loja);
        QVERIFY(QTest::qWaitForWindowActive(a.get()));
        ateResponsavel(*a);
        QCOMPARE(a->currentId(), int(P::Responsavel));
        auto* pagina = a->currentPage();
        // Lets the page take its own first focus before the test moves it, or that focus could
        // arrive later and override the test's.
        QCoreApplication::processEvents(); // the page's own first focus
        auto* bairro = pagina->findChild<QLineEdit*>("deBairro");
        bairro->setFocus();
        QCoreApplication::processEvents();
        auto tecla = [](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget(), k);
            QCoreApplication::processEvents();
        };
        auto* cep = pagina->findChild<QLineEdit*>("deCep");
        const QString original = cep->text();
        // Nine characters is the masked form of an eight-digit CEP, such as "12345-678"; the
        // digits without the dash are keyed back in below.
        QVERIFY(original.size() == 9);
        QString digitos = original;
        digitos.remove('-');
        // Another CEP typed over it, then the one it had, digit by digit.
        tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), cep);
        QTest::keyClicks(cep, "12345678");
        QCOMPARE(cep->text(), QString("12345-678"));
        cep->selectAll();
        QTest::keyClicks(cep, digitos);
        QCOMPARE(cep->text(), original);
        tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), pagina->findChild<QWidget*>("deCodMunicipio"));
        auto* municipio = pagina->findChild<QLineEdit*>("deCodMunicipio");
        const QString codigo = municipio->text();
        QTest::keyClicks(municipio, "1234567");
        // The municipality mask puts a dash after the first two digits: "1234567" reads
        // "12-34567".
        QCOMPARE(municipio->text(), QString("12-34567"));
        municipio->selectAll();
        QTest::keyClicks(municipio, QString(codigo).remove('-'));
        QCOMPARE(municipio->text(), codigo);
        // After the page's last field, Enter reaches Avançar (this page commits the run).
        pagina->findChild<QLineEdit*>("deDataNascResp")->setFocus();
        QCoreApplication::processEvents();
        tecla(Qt::Key_Return);
        // On this page the commit button is Avançar, which Enter must reach after the last field.
        QCOMPARE(QApplication::focusWidget(), a->button(QWizard::CommitButton));
    }

    // A person keying on with Enter: the result page starts at the drive, then the date; Enter after
    // the page's last field reaches Avançar — never Voltar, which the next Enter would press.
    void enterDepoisDoUltimoCampoChegaAoAvancar() {
        LojaGravacao loja(12);
        auto a = assistente(loja);
        QVERIFY(QTest::qWaitForWindowActive(a.get()));
        ateResponsavel(*a);
        // Avançar pressed by key runs the consistency and leaves the focus on the result page.
        QTest::keyClick(a.get(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(a->currentId(), int(P::Resultado));
        auto* pagina = a->currentPage();
        auto* drive = pagina->findChild<QComboBox*>("cbDrive");
        QTRY_COMPARE(QApplication::focusWidget(), drive);
        // With no removable drives, a single Down must land on "Drive C:".
        QTest::keyClick(drive, Qt::Key_Down);
        QCOMPARE(drive->currentText(), QString("Drive C:"));
        QTest::keyClick(drive, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), pagina->findChild<QWidget*>("deDataGeracao"));
        QTest::keyClicks(QApplication::focusWidget(), "15012010");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), a->button(QWizard::CommitButton));
        // The date keyed as digits shows in its formatted form.
        QCOMPARE(pagina->findChild<QLineEdit*>("deDataGeracao")->text(), QString("15/01/2010"));
    }

    // On the responsible page Enter after the municipality code reaches the DDD; F4 opens the lookup.
    void responsavelMunicipioEnterSegueEF4AbreAConsulta() {
        LojaGravacao loja(4);
        auto a = assistente(loja);
        QVERIFY(QTest::qWaitForWindowActive(a.get()));
        ateResponsavel(*a);
        QCOMPARE(a->currentId(), int(P::Responsavel));
        auto* pagina = a->currentPage();
        auto* codigo = pagina->findChild<QLineEdit*>("deCodMunicipio");
        // The lookup button next to the code takes no focus, so Enter from the code field skips it
        // and reaches the DDD.
        QCOMPARE(pagina->findChild<QWidget*>("bbCodMunicipio")->focusPolicy(), Qt::NoFocus);
        QTest::qWait(20); // the page takes its first field's focus after it shows
        codigo->setFocus();
        QTest::keyClick(codigo, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), pagina->findChild<QWidget*>("deDDD"));
        codigo->setFocus();
        QString aberta;
        // Runs once the modal lookup's own event loop has started; it records the title and closes
        // the lookup, so F4 returns. If no modal is open, the title stays empty and the check
        // below fails.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TfmConsultaCodigo*>(QApplication::activeModalWidget());
            if (!d) return;
            aberta = d->windowTitle();
            d->reject();
        });
        QTest::keyClick(codigo, Qt::Key_F4);
        QCoreApplication::processEvents();
        QCOMPARE(aberta, QString("Relação de Unidades da Federação"));
        QCOMPARE(a->currentId(), int(P::Responsavel));
    }

    void comErrosOAvancarFicaDesabilitado() {
        // A store built with 30 whose first bond is spoiled, so the consistency run finds an error
        // on the result page.
        LojaGravacao loja(30);
        estragaPrimeiroVinculo(loja);
        auto a = assistente(loja);
        ateResultado(*a);
        QCOMPARE(a->currentId(), int(P::Resultado));
        QVERIFY(!a->button(QWizard::CommitButton)->isEnabled());
        auto* erros = a->currentPage()->findChild<QPushButton*>("btErros");
        auto* avisos = a->currentPage()->findChild<QPushButton*>("btAvisos");
        QVERIFY(erros->isVisible() && erros->isEnabled());
        // The warnings button is enabled only when the store has warnings.
        QCOMPARE(avisos->isEnabled(), relatorios::ContaErros(loja.banco(), true) > 0);
        QVERIFY(a->currentPage()->findChild<QWidget*>("pnCampos")->isHidden());
        // An empty result means no keyboard shortcut is repeated anywhere in the wizard.
        QCOMPARE(tevora::teste::AtalhosRepetidos(&*a).join("; "), QString());
        grava(*a, "tela-gravacao-03-erros");
        erros->click();
        QCOMPARE(loja.mostrados.size(), size_t(1));
        QCOMPARE(QString::fromStdString(loja.mostrados[0].nome), QString("rptErros"));
        // With errors, no file is written.
        QVERIFY(loja.arquivos().isEmpty());
    }

    void datasDeGeracao_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("codigo");
        // Each row pairs a generation date with the code of the message expected; an empty code
        // marks a date that is accepted.
        QTest::newRow("último dia do ano seguinte") << "31122010"
                                                    << "";
        QTest::newRow("primeiro dia do ano seguinte") << "01012010"
                                                      << "";
        QTest::newRow("depois do ano seguinte") << "01012011"
                                                << "0423";
        QTest::newRow("no ano-base") << "31122009"
                                     << "0420";
        QTest::newRow("zeros") << "00000000"
                               << "0420";
        QTest::newRow("dia inexistente") << "30022010"
                                         << "0421";
        QTest::newRow("incompleta") << "1501"
                                    << "0421";
    }
    void datasDeGeracao() {
        QFETCH(QString, data);
        QFETCH(QString, codigo);
        // No drive is chosen here, so an accepted date goes on to the missing-drive message 0600,
        // and every row stays on the result page without writing a file.
        LojaGravacao loja(4);
        auto a = assistente(loja);
        ateResultado(*a);
        QCOMPARE(a->currentId(), int(P::Resultado));
        a->currentPage()->findChild<QLineEdit*>("deDataGeracao")->setText(data);
        // An accepted date goes on to the drive, which is missing here.
        loja.esperaMensagem(codigo.isEmpty() ? "0600" : codigo.toStdString());
        a->next();
        QCOMPARE(a->currentId(), int(P::Resultado));
        QVERIFY(loja.arquivos().isEmpty());
    }

    void geracaoCanceladaNaoDeixaArquivo() {
        // A store built with 300, so the recording still has work going on when the timer fires.
        LojaGravacao loja(300);
        auto a = assistente(loja);
        ateResultado(*a);
        preencheGeracao(*a);
        // Cancelar pressed while the file is being written.
        QTimer relogio;
        bool pedido = false;
        // The timer fires on every pass of the event loop while the file is written; it cancels
        // once, when the wizard reports that it is running, and `pedido` keeps it from cancelling
        // again.
        connect(&relogio, &QTimer::timeout, a.get(), [&] {
            if (a->emExecucao() && !pedido) {
                pedido = true;
                a->reject();
            }
        });
        relogio.start(0);
        // Both dialogs are registered before Avançar: the confirmation to stop, answered Sim, and
        // the notice that recording was interrupted.
        loja.ui.espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Sim);
        loja.ui.espera(TipoDialogo::Informacao, "A gravação do arquivo \"KIVO2009\" interrompida pelo usuário!");
        a->next();
        relogio.stop();
        QVERIFY(pedido);
        QCOMPARE(a->currentId(), int(P::Resultado));
        QVERIFY(a->isVisible());
        QVERIFY(a->button(QWizard::CommitButton)->isEnabled());
        // Cancelling leaves no file and no te8ProID table, and the wizard stays on the result page
        // with Avançar enabled again.
        QVERIFY(loja.todosArquivos().isEmpty());
        QVERIFY(!loja.banco().existeTabela("te8ProID"));
    }
};

QTEST_MAIN(TstGravacao)
#include "tst_gravacao.moc"
