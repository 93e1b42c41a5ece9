/*
 * Sets up the world of one screen test. A temporary copy of the data folder is opened as the
 * store. The program values point their transmission folder at a fresh Transmite/ inside it. A
 * declaration can be generated into the store, and a scripted interaction is created. The screen
 * context is built last, from the store, the interaction and the finished values. Helpers read
 * message texts and types from the TB8MSG table to script expected dialogs, list Transmite/'s
 * files, and read establishment rows.
 */
#pragma once
// A store for the recording screens' tests: a copy of the data folder whose declaration tables
// hold a generated declaration, with a Transmite/ folder beside it.

#include "DadosTeste.h"
#include "base/ValoresPrograma.h"
#include "base/ui/ContextoTela.h"
#include "reports/Documento.h"
#include "store/Banco.h"
#include "store/Referencias.h"
#include "store/Tabela.h"
#include "support/InteracaoRoteirizada.h"
#include "support/gerador/LojaGerada.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

namespace tevora::teste {

// Members are destroyed in reverse order of declaration. The context and the store therefore go
// before the temporary folder is removed.
struct LojaGravacao {
    QTemporaryDir pasta;
    std::unique_ptr<store::TdmTevora> dados;
    ValoresPrograma valores;
    InteracaoRoteirizada ui;
    std::unique_ptr<tevora::ui::ContextoTela> tela;
    std::vector<relatorios::Documento> mostrados;

    // `vinculos` 0: an empty store.
    explicit LojaGravacao(long vinculos, std::uint64_t semente = 7) {
        dados = std::make_unique<store::TdmTevora>(copiaDados(pasta).toStdString());
        // valores is replaced whole. pastaTransmite and semDeclaracao can only be set after this
        // line.
        valores = ValoresPrograma::para(pasta.path().toStdString());
        QDir(pasta.path()).mkpath("Transmite");
        valores.pastaTransmite = pasta.filePath("Transmite").toStdString();
        if (vinculos > 0) carrega(vinculos, semente);
        // The flag is true only for an empty store, that is, zero bonds.
        valores.semDeclaracao = vinculos == 0;
        tela = std::make_unique<tevora::ui::ContextoTela>(tevora::ui::ContextoTela{*dados, ui, valores});
    }

    store::Banco& banco() { return dados->banco(); }

    // On failure, QVERIFY records it and returns from this function. The constructor then goes on
    // with an unloaded store.
    void carrega(long vinculos, std::uint64_t semente) { QVERIFY(gerador::CarregaLoja(*dados, vinculos, semente)); }

    std::string mensagem(const std::string& codigo) const {
        return dados->referencias().campo("TB8MSG", codigo, "TxMensagem");
    }
    TipoDialogo tipo(const std::string& codigo) const {
        std::string k = dados->referencias().campo("TB8MSG", codigo, "TpMensagem");
        // Any code other than CNF, WAR or INF, including an empty field, is treated as an error
        // dialog.
        return k == "CNF"   ? TipoDialogo::Confirmacao
               : k == "WAR" ? TipoDialogo::Aviso
               : k == "INF" ? TipoDialogo::Informacao
                            : TipoDialogo::Erro;
    }
    void esperaMensagem(const std::string& codigo, Botao resposta = Botao::Ok) {
        ui.espera(tipo(codigo), mensagem(codigo), resposta);
    }

    // The .dec files of Transmite/.
    QStringList arquivos() const { return QDir(pasta.filePath("Transmite")).entryList({"*.dec"}, QDir::Files); }
    QStringList todosArquivos() const {
        return QDir(pasta.filePath("Transmite")).entryList(QDir::Files | QDir::Hidden);
    }

    // The table and its cursor are closed at the end of the inner block, before fechaTudo closes
    // every table in the store.
    std::vector<store::Registro> estabelecimentos() {
        std::vector<store::Registro> r;
        {
            auto t = banco().abre("BD8EMP");
            auto c = t.percorre();
            while (c.proximo()) r.push_back(c.registro());
        }
        banco().fechaTudo();
        return r;
    }
};

} // namespace tevora::teste
