#include "validation/Mensagens.h"

#include "support/InteracaoRoteirizada.h"

#include <gtest/gtest.h>

using namespace tevora;
using namespace tevora::validacao;
using tevora::teste::InteracaoRoteirizada;

namespace {

store::Referencias catalogo() {
    store::Referencias r;
    r.adiciona("TB8MSG", {"0001", "CNF", "Deseja gravar?"});
    r.adiciona("TB8MSG", {"0002", "WAR", "Atenção: valor alto."});
    r.adiciona("TB8MSG", {"0003", "INF", "Operação concluída."});
    r.adiciona("TB8MSG", {"0150", "ERR", "PIS/PASEP inválido."});
    r.adiciona("TB8MSG", {"0500", "INF", "Estabelecimento com opção pendente."});
    r.adiciona("TB8MSG", {"0009", "XYZ", "Tipo desconhecido."});
    return r;
}

} // namespace

TEST(Mensagens, OTipoDaMensagemDecideODialogoEOBotao) {
    struct Caso {
        const char* codigo;
        TipoDialogo tipo;
        const char* texto;
        Botao resposta; // what the user presses, and what the call must return
    };
    const Caso casos[] = {
        {"0001", TipoDialogo::Confirmacao, "Deseja gravar?", Botao::Sim},
        {"0001", TipoDialogo::Confirmacao, "Deseja gravar?", Botao::Nao},
        {"0002", TipoDialogo::Aviso, "Atenção: valor alto.", Botao::Ok},
        {"0003", TipoDialogo::Informacao, "Operação concluída.", Botao::Ok},
        {"0150", TipoDialogo::Erro, "PIS/PASEP inválido.", Botao::Ok},
        {"7777", TipoDialogo::Erro, "7777", Botao::Ok}, // absent: the code itself
        {"X", TipoDialogo::Erro, "X", Botao::Ok},
    };
    store::Referencias refs = catalogo();
    for (const auto& c : casos) {
        InteracaoRoteirizada ui;
        ui.espera(c.tipo, c.texto, c.resposta);
        EXPECT_EQ(MostraMensagem(ui, refs, c.codigo), c.resposta) << c.codigo;
    }
}

TEST(Mensagens, TipoDesconhecidoNaoMostraNada) {
    store::Referencias refs = catalogo();
    InteracaoRoteirizada ui; // fails on any dialog
    EXPECT_EQ(MostraMensagem(ui, refs, "0009"), Botao::Nenhum);
}

TEST(Mensagens, MensagemDeEstabelecimento) {
    store::Referencias refs = catalogo();
    {
        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Informacao,
                  "33.000.167/0001-01  - 00  - PETROLEO BRASILEIRO SA   \rEstabelecimento com opção pendente.");
        EXPECT_EQ(
            MostraMensagemEstabelecimento(ui, refs, "0500", "33000167000101", "PETROLEO BRASILEIRO SA", "00", "1"),
            Botao::Ok);
    }
    {
        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Informacao, "49260.52491-29  - A1  - OBRA   \rEstabelecimento com opção pendente.");
        MostraMensagemEstabelecimento(ui, refs, "0500", "00492605249129", "OBRA", "A1", "3");
    }
    {
        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Informacao, "21586328956  - 00  - FULANO   \rEstabelecimento com opção pendente.");
        MostraMensagemEstabelecimento(ui, refs, "0500", "21586328956", "FULANO", "00", "4");
    }
}

TEST(Mensagens, CodigoDaOpcaoAberta) {
    EXPECT_EQ(CodigoOpcaoAberta("0"), "0500");
    EXPECT_EQ(CodigoOpcaoAberta("1"), "0501");
    EXPECT_EQ(CodigoOpcaoAberta("3"), "0502");
    EXPECT_EQ(CodigoOpcaoAberta("4"), "0503");
    EXPECT_EQ(CodigoOpcaoAberta("5"), "0504");
    EXPECT_EQ(CodigoOpcaoAberta("2"), "");
    EXPECT_EQ(CodigoOpcaoAberta(""), "");
}
