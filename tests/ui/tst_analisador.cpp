// The analyser wizard driven through its widgets offscreen: a clean file recorded again with its
// seal, a file with errors brought into the store, the 50,000 rule of both modes, a cancel during
// the consistency run, and the way in from the transmission screen.

#include "LojaGravacao.h"
#include "base/ui/Comandos.h"
#include "base/ui/Dialogos.h"
#include "entry/ui/Aberturas.h"
#include "fileformat/ui/AssistenteAnalisador.h"
#include "fileformat/ui/AssistenteImportacao.h"
#include "recording/Selo.h"
#include "recording/ui/ConclusaoGravacao.h"
#include "reports/TextoPlano.h"
#include "store/Tabela.h"
#include "suporte/Atalhos.h"
#include "support/gerador/GeradorDeclaracao.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <sstream>

using namespace tevora;
using teste::LojaGravacao;
using tevora::fileformat::ui::AssistenteAnalisador;
using tevora::fileformat::ui::AssistenteImportacao;
using tevora::fileformat::ui::TfmAnalisa01;
using P = AssistenteAnalisador::Pagina;
using Modo = AssistenteAnalisador::Modo;

namespace {

// Screenshots are saved as analisador_<nome>.png under the build's telas folder.
void grava(QWidget& w, const char* nome) {
    QDir().mkpath(TEVORA_BIN_DIR "/telas");
    w.grab().save(QString(TEVORA_BIN_DIR) + "/telas/analisador_" + nome + ".png");
}

// The generator uses the store's reference tables. With 0 bonds it writes one establishment with
// no employees.
std::string bytesGerados(LojaGravacao& loja, long vinculos) {
    std::ostringstream out;
    gerador::GeradorDeclaracao g(&loja.dados->referencias());
    g.gera(vinculos, out);
    return out.str();
}

// Written in binary mode, so the CRLF record ends are kept byte for byte.
QString escreve(LojaGravacao& loja, const char* nome, const std::string& bytes) {
    QString f = loja.pasta.filePath(nome);
    std::ofstream(f.toStdString(), std::ios::binary) << bytes;
    return f;
}

// The records of a file, without their line ends.
std::vector<std::string> registros(const std::string& bytes) {
    std::vector<std::string> r;
    // Records are 550 characters, each followed by CRLF, so a new one starts every 552 bytes. A
    // fragment shorter than 550 at the end is dropped.
    for (size_t p = 0; p + 550 <= bytes.size(); p += 552) r.push_back(bytes.substr(p, 550));
    return r;
}

std::string junta(const std::vector<std::string>& registros) {
    std::string r;
    // This is the inverse of registros: CRLF is put back after every record.
    for (const auto& s : registros) r += s + "\r\n";
    return r;
}

std::string conteudo(const QString& arquivo) {
    std::ifstream in(arquivo.toStdString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A generated file whose first bond carries a PIS/PASEP with a wrong check digit.
std::string comErro(LojaGravacao& loja, long vinculos) {
    auto r = registros(bytesGerados(loja, vinculos));
    for (auto& registro : r)
        if (registro[22] == '2') {
            // Only the first record with '2' at offset 22 is changed. Its 11 characters from
            // offset 23 become 12345678901.
            registro.replace(23, 11, "12345678901");
            break;
        }
    return junta(r);
}

std::unique_ptr<AssistenteAnalisador> assistente(LojaGravacao& loja, Modo modo) {
    // Reports go into loja.mostrados instead of a window. The empty removable-drive list leaves
    // only the fixed drive in the drive combo.
    auto a = std::make_unique<AssistenteAnalisador>(*loja.tela, modo);
    a->mostra = [&loja](relatorios::Documento d) { loja.mostrados.push_back(std::move(d)); };
    a->removiveis = [] { return std::vector<std::filesystem::path>{}; };
    // The wizard is shown here, so the isVisible checks in the tests see real visibility.
    a->show();
    return a;
}

// The cast relies on the page at P::Arquivo being a TfmAnalisa01.
TfmAnalisa01& pagina1(AssistenteAnalisador& a) { return *static_cast<TfmAnalisa01*>(a.page(P::Arquivo)); }

// Page 1 with `arquivo` typed in, then Avançar.
void analisa(AssistenteAnalisador& a, const QString& arquivo) {
    // Avançar stays disabled until a file name is typed, so both checks guard the order of steps.
    QVERIFY(!a.button(QWizard::NextButton)->isEnabled());
    QTest::keyClicks(pagina1(a).arquivo(), arquivo);
    QVERIFY(a.button(QWizard::NextButton)->isEnabled());
    a.button(QWizard::NextButton)->click();
}

template <class T> T* filho(AssistenteAnalisador& a, const char* nome) {
    T* w = a.currentPage()->findChild<T*>(nome);
    // A missing widget stops the whole test program with qFatal, instead of failing a single
    // check.
    if (!w) qFatal("%s not found", nome);
    return w;
}

std::string textoDe(relatorios::Documento& d) {
    std::ostringstream t;
    relatorios::EscreveTexto(d, t);
    return t.str();
}

long linhas(LojaGravacao& loja, const char* tabela) {
    long n = 0;
    {
        store::Tabela t = loja.banco().abre(tabela);
        store::Cursor c = t.percorreNatural();
        while (c.proximo()) ++n;
    }
    // Every table is closed after counting, so later checks such as existeTabela are not made with
    // a table still open.
    loja.banco().fechaTudo();
    return n;
}

} // namespace

class TstAnalisador : public QObject {
    Q_OBJECT
private slots:
    void arquivoLimpoEGravadoComSelo() {
        // An empty store, so the only declaration data comes from the analysed file.
        LojaGravacao loja(0);
        // One establishment declared without employees: nothing for the run to point out.
        QString f = escreve(loja, "Kivo2009_limpo.dec", bytesGerados(loja, 0));
        auto a = assistente(loja, Modo::Analisador);
        QCOMPARE(a->windowTitle(), QString("Assistente para Analisar um arquivo KIVO"));
        grava(*a, "1_arquivo");
        analisa(*a, f);
        QCOMPARE(a->currentId(), int(P::Resultado));
        QCOMPARE(a->consistencia, consistencia::ResultadoConsistencia::SemFalhas); // the state "3"
        QVERIFY(filho<QLabel>(*a, "lbTexto")
                    ->text()
                    .startsWith("Os estabelecimentos presentes no arquivo estão "
                                "corretos."));
        QVERIFY(!filho<QPushButton>(*a, "btErros")->isVisible());
        QVERIFY(!filho<QPushButton>(*a, "btAvisos")->isVisible());
        QVERIFY(!filho<QPushButton>(*a, "btCorrigir")->isVisible());
        QVERIFY(!filho<QLineEdit>(*a, "edCrea")->isVisible());
        QAbstractButton* gravar = a->button(QWizard::NextButton);
        QCOMPARE(gravar->text(), QString("&Gravar"));
        QVERIFY(gravar->isEnabled());

        // No drive chosen: the catalogue's 0600, and the page stays.
        loja.esperaMensagem("0600");
        gravar->click();
        loja.ui.verificaFim();
        QCOMPARE(a->currentId(), int(P::Resultado));

        auto* drive = filho<QComboBox>(*a, "cbDrive");
        // With no removable drives, the single entry is "Drive C:".
        QCOMPARE(drive->count(), 1);
        drive->setCurrentIndex(drive->findText("Drive C:"));
        grava(*a, "2_resultado_correto");
        gravar->click();
        QCOMPARE(a->currentId(), int(P::Conclusao));
        QCOMPARE(filho<QLabel>(*a, "lbSucesso")->text(), QString("Arquivo gerado com SUCESSO !"));
        grava(*a, "3_concluido");

        QStringList arquivos = loja.arquivos();
        QCOMPARE(arquivos.size(), 1);
        const QString gravado = loja.pasta.filePath("Transmite/" + arquivos[0]);
        const std::string bytes = conteudo(gravado);
        // The rewritten file carries "A " at offsets 396-397, and its seal matches its new
        // contents.
        QCOMPARE(bytes.substr(396, 2), std::string("A "));
        QVERIFY(recording::ComparaHash(gravado.toStdString()));
        // The page names the file and its folder, and shows the folder on request.
        QCOMPARE(filho<QLabel>(*a, "lbLocal")->text(), "Arquivo gravado: " + arquivos[0] + "\nPasta: " +
                                                           QDir::toNativeSeparators(loja.pasta.filePath("Transmite")));
        ui::Dialogos::defineRespostas({});
        filho<QPushButton>(*a, "btAbrePasta")->click();
        // Dialogos keeps a list of the folders it was asked to open, so the test can read the path
        // back.
        QCOMPARE(ui::Dialogos::pastasAbertas().value(0), loja.pasta.filePath("Transmite"));

        filho<QPushButton>(*a, "btResumo")->click();
        QCOMPARE(loja.mostrados.size(), size_t(1));
        QVERIFY(loja.banco().existeTabela("te8ProID"));
        // The summary shows the generation date the file kept, not the day it was recorded again.
        {
            store::Tabela id = loja.banco().abre("te8ProID");
            store::Cursor cursor = id.percorreNatural();
            QVERIFY(cursor.proximo());
            QCOMPARE(cursor.registro()["DaGeracao"], bytes.substr(231, 8));
            // The stored date and the date in a freshly generated file must both equal the
            // recorded bytes at offsets 231-238.
            QCOMPARE(bytes.substr(231, 8), bytesGerados(loja, 0).substr(231, 8));
        }
        loja.banco().fechaTudo();
        a->button(QWizard::FinishButton)->click();
        QCOMPARE(a->result(), int(QDialog::Accepted));
        // Closing the wizard removes what the analysis and the recording left.
        for (const char* t : {"te8Emp", "te8Vinc", "te8Resp", "te8Stru", "te8ProID", "te8ProES"})
            QVERIFY2(!loja.banco().existeTabela(t), t);
    }

    void arquivoComErrosNaoGravaECorrigeImporta() {
        LojaGravacao loja(0);
        // Thirty bonds, one of them with the wrong PIS/PASEP. Gravar is then disabled and the
        // recording panel hidden.
        QString f = escreve(loja, "Kivo2009_erros.dec", comErro(loja, 30));
        auto a = assistente(loja, Modo::Analisador);
        analisa(*a, f);
        QCOMPARE(a->currentId(), int(P::Resultado));
        QVERIFY(consistencia::TemErros(a->consistencia));
        QCOMPARE(a->button(QWizard::NextButton)->text(), QString("&Gravar"));
        QVERIFY(!a->button(QWizard::NextButton)->isEnabled());
        QVERIFY(filho<QLabel>(*a, "lbTexto")
                    ->text()
                    .startsWith("Os estabelecimentos presentes no arquivo possuem "
                                "ERROS."));
        QVERIFY(filho<QLabel>(*a, "lbCorrecao")
                    ->text()
                    .contains("através do TEVORA2009, você deve clicar no botão "
                              "<Corrigir no Tevora>."));
        QVERIFY(!filho<QWidget>(*a, "pnGravacao")->isVisible());
        // The generated bonds also carry warnings: the state "2".
        QCOMPARE(a->consistencia, consistencia::ResultadoConsistencia::ErrosEAvisos);
        QVERIFY(filho<QPushButton>(*a, "btAvisos")->isVisible());
        QVERIFY(filho<QLabel>(*a, "lbLinhaAvisos")->isVisible());
        // An empty joined list means no access key on the result page is answered by two controls.
        QCOMPARE(tevora::teste::AtalhosRepetidos(&*a).join("; "), QString());
        grava(*a, "2_resultado_erros");

        filho<QPushButton>(*a, "btErros")->click();
        QCOMPARE(loja.mostrados.size(), size_t(1));
        // The error report must name the bad number that comErro put in.
        QVERIFY(textoDe(loja.mostrados[0]).find("12345678901") != std::string::npos);

        filho<QPushButton>(*a, "btCorrigir")->click();
        QCOMPARE(a->currentId(), int(P::Regras));
        QCOMPARE(a->button(QWizard::FinishButton)->text(), QString("C&onfirma"));
        grava(*a, "4_regras");
        // "&Cancelar" of the rules page goes back to the result.
        a->button(QWizard::BackButton)->click();
        QCOMPARE(a->currentId(), int(P::Resultado));
        filho<QPushButton>(*a, "btCorrigir")->click();
        QCOMPARE(a->currentId(), int(P::Regras));

        // Confirma: the import wizard opens at its choice, every line ticked; Concluir, then Fechar.
        const long estabelecimentos = linhas(loja, "te8Emp");
        QVERIFY(estabelecimentos >= 1);
        int marcados = -1, pagina = -1;
        // The import wizard is modal, so the Confirma click below only returns once it closes. The
        // timer's lambda runs inside that modal loop and must close the wizard itself. The -1
        // starting values show if it never ran.
        QTimer::singleShot(0, [&] {
            auto* imp = qobject_cast<AssistenteImportacao*>(QApplication::activeModalWidget());
            if (!imp) return;
            auto* lista = imp->currentPage()->findChild<QListWidget*>("clEstabelecimentos");
            marcados = 0;
            for (int i = 0; i < lista->count(); ++i) marcados += lista->item(i)->checkState() == Qt::Checked;
            grava(*imp, "5_importacao_escolha");
            // Declined: the store stays without a responsible party.
            loja.ui.esperaContendo(TipoDialogo::Confirmacao, "Deseja usar o responsável informado no arquivo importado",
                                   Botao::Nao);
            imp->button(QWizard::NextButton)->click();
            pagina = imp->currentId();
            // Whatever happened, the modal wizard closes so that the test goes on.
            imp->button(pagina == AssistenteImportacao::Concluida ? QWizard::FinishButton : QWizard::CancelButton)
                ->click();
        });
        // This click opens the modal import wizard and waits until the timer's lambda has finished
        // it.
        a->button(QWizard::FinishButton)->click();
        QCOMPARE(marcados, int(estabelecimentos));
        QCOMPARE(pagina, int(AssistenteImportacao::Concluida));
        QCOMPARE(a->result(), int(QDialog::Accepted));
        // All 30 bonds are imported and the temporary te8Emp table is gone. BD8RESP stays empty
        // because the responsible party was declined.
        QCOMPARE(linhas(loja, "BD8VINC"), 30L);
        QVERIFY(linhas(loja, "BD8EMP") >= 1);
        QVERIFY(!loja.banco().existeTabela("te8Emp"));
        QCOMPARE(linhas(loja, "BD8RESP"), 0L);
    }

    // The analyser refuses counts above 50,000 and the partitioner refuses counts below it.
    // Exactly 50,000 passes both and then fails on structure, because the file really has 5 bonds.
    void regraDos50000NosDoisModos() {
        struct Caso {
            Modo modo;
            const char* contagem;
            const char* recusa; // empty: the file goes on to its structure analysis
        } casos[] = {
            {Modo::Analisador, "050001",
             "Esta declaração possui mais de 50.000 registros. Utilize a função "
             "\"Particionar Arquivo\" do menu Utilitários."},
            {Modo::Analisador, "050000", ""},
            {Modo::Particao, "049999",
             "Esta declaração não necessita ser particionada. Utilize a função Analisador "
             "para validar e transmitir a declaração."},
            {Modo::Particao, "050000", ""},
        };
        for (const auto& caso : casos) {
            LojaGravacao loja(0);
            auto r = registros(bytesGerados(loja, 5));
            // The six characters from offset 29 of the last record hold the count being tested.
            r.back().replace(29, 6, caso.contagem);
            QString f = escreve(loja, "Kivo2009_contagem.dec", junta(r));
            auto a = assistente(loja, caso.modo);
            if (*caso.recusa) loja.ui.espera(TipoDialogo::Informacao, caso.recusa);
            analisa(*a, f);
            loja.ui.verificaFim();
            if (*caso.recusa) {
                // After a refusal the wizard stays on the file page.
                QCOMPARE(a->currentId(), int(P::Arquivo));
                continue;
            }
            // The trailer's count does not match the records: a structural fault.
            QCOMPARE(a->currentId(), int(P::ErroEstrutura));
            // On the structure error page the Cancel button reads "&Fechar", and Back returns to
            // the file page.
            QCOMPARE(a->button(QWizard::CancelButton)->text(), QString("&Fechar"));
            QVERIFY(a->button(QWizard::BackButton)->isEnabled());
            if (caso.modo == Modo::Particao) grava(*a, "6_erro_estrutura");
            filho<QPushButton>(*a, "btRelatorioErros")->click();
            QCOMPARE(loja.mostrados.size(), size_t(1));
            QVERIFY(!textoDe(loja.mostrados[0]).empty());
            a->button(QWizard::BackButton)->click();
            QCOMPARE(a->currentId(), int(P::Arquivo));
        }
    }

    void cancelarNaConsistencia() {
        LojaGravacao loja(0);
        // 600 bonds make the consistency run long enough for the timer to see the progress widget
        // while it is shown.
        QString f = escreve(loja, "Kivo2009_grande.dec", bytesGerados(loja, 600));
        auto a = assistente(loja, Modo::Analisador);
        auto* verificacao = pagina1(*a).verificacao();
        QTimer vigia;
        bool pediu = false;
        connect(&vigia, &QTimer::timeout, [&] {
            if (pediu || !verificacao->isVisible()) return;
            pediu = true;
            grava(*a, "1b_consistindo");
            a->reject();
        });
        // An interval of 0 fires on each pass of the event loop that keeps running during the
        // consistency run. pediu makes the request happen only once.
        vigia.start(0);
        loja.ui.espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Sim);
        loja.ui.espera(TipoDialogo::Informacao, "Consistência interrompida pelo usuário");
        analisa(*a, f);
        vigia.stop();
        loja.ui.verificaFim();
        QVERIFY(pediu);
        // After the interruption the wizard is still open on page 1, with the file field cleared
        // and visible.
        QCOMPARE(a->currentId(), int(P::Arquivo));
        QVERIFY(a->isVisible());
        QVERIFY(pagina1(*a).arquivo()->text().isEmpty());
        QVERIFY(pagina1(*a).arquivo()->isVisible());
    }

    void particaoDeArquivoPequenoERecusada() {
        LojaGravacao loja(0);
        QString f = escreve(loja, "Kivo2009_pequeno.dec", bytesGerados(loja, 20));
        auto a = assistente(loja, Modo::Particao);
        QCOMPARE(a->windowTitle(), QString("Assistente para Particionar Arquivo"));
        QCOMPARE(a->currentPage()->findChild<QLabel*>("lbArquivo")->text(),
                 QString("Localização do arquivo a ser particionado:"));
        grava(*a, "7_particao_arquivo");
        loja.ui.esperaContendo(TipoDialogo::Informacao, "Esta declaração não necessita ser particionada.");
        analisa(*a, f);
        loja.ui.verificaFim();
        QCOMPARE(a->currentId(), int(P::Arquivo));
        // A refused partition writes nothing into Transmite/.
        QVERIFY(loja.arquivos().isEmpty());
    }

    void daTransmissaoAnalisaAoAbrir() {
        LojaGravacao loja(0);
        QString f = escreve(loja, "Kivo2009_limpo.dec", bytesGerados(loja, 0));
        // Built with a file path, the wizard analyses on its own after being shown. QTRY_COMPARE
        // waits until it reaches the result page.
        AssistenteAnalisador a(*loja.tela, std::filesystem::path(f.toStdString()));
        a.mostra = [&loja](relatorios::Documento d) { loja.mostrados.push_back(std::move(d)); };
        a.removiveis = [] { return std::vector<std::filesystem::path>{}; };
        a.show();
        QTRY_COMPARE(a.currentId(), int(P::Resultado));
        QCOMPARE(a.consistencia, consistencia::ResultadoConsistencia::SemFalhas);
        a.button(QWizard::BackButton)->click();
        // Going back from a file that was opened this way hides the file entry panel.
        QVERIFY(!a.currentPage()->findChild<QWidget*>("pnArquivo")->isVisible());
        a.button(QWizard::NextButton)->click();
        QCOMPARE(a.currentId(), int(P::Resultado));
        auto* drive = a.currentPage()->findChild<QComboBox*>("cbDrive");
        // Index 0 is the only drive listed, because removiveis returns none.
        drive->setCurrentIndex(0);
        a.button(QWizard::NextButton)->click();
        QCOMPARE(a.currentId(), int(P::Conclusao));
        // "&Transmitir" only closes: the transmission screen is already open below.
        a.currentPage()->findChild<QPushButton*>("btTransmitir")->click();
        QCOMPARE(a.result(), int(QDialog::Accepted));
        // The wizard is accepted and transmitir stays false.
        QVERIFY(!a.transmitir);
    }

    void comandosEAberturaRegistrados() {
        // Both menu commands must be registered with an opening function, and the analyser must be
        // followed by ControlaBotoes. Aberturas must also provide analisaArquivo.
        const auto* analisador = tevora::ui::RegistroComandos::global().tela("miAnalisador");
        QVERIFY(analisador && analisador->abre);
        QVERIFY(analisador->depois == tevora::ui::Depois::ControlaBotoes);
        const auto* particionar = tevora::ui::RegistroComandos::global().tela("miParticionar");
        QVERIFY(particionar && particionar->abre);
        QVERIFY(bool(tevora::ui::Aberturas::global().analisaArquivo));
    }
};

// QTEST_MAIN creates the QApplication. The .moc include is needed because TstAnalisador declares
// Q_OBJECT inside a .cpp file.
QTEST_MAIN(TstAnalisador)
#include "tst_analisador.moc"
