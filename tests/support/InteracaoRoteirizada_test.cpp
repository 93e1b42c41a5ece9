// The scripted user fails the test on a dialog out of its script, on a wrong text or kind,
// and on an expected dialog that never came.

#include "support/InteracaoRoteirizada.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using tevora::Botao;
using tevora::TipoDialogo;
using tevora::teste::InteracaoRoteirizada;

TEST(InteracaoRoteirizada, DialogoForaDoRoteiroFalha) {
    EXPECT_NONFATAL_FAILURE(
        {
            InteracaoRoteirizada ui;
            ui.mostra(TipoDialogo::Erro, "Arquivo inexistente.");
        },
        "diálogo inesperado: \"Arquivo inexistente.\"");
}

TEST(InteracaoRoteirizada, TextoOuTipoDiferenteFalha) {
    EXPECT_NONFATAL_FAILURE(
        {
            InteracaoRoteirizada ui;
            ui.espera(TipoDialogo::Erro, "Arquivo inexistente.");
            ui.mostra(TipoDialogo::Erro, "Arquivo existente.");
        },
        "esperado \"Arquivo inexistente.\"");
    EXPECT_NONFATAL_FAILURE(
        {
            InteracaoRoteirizada ui;
            ui.espera(TipoDialogo::Erro, "Arquivo inexistente.");
            ui.mostra(TipoDialogo::Aviso, "Arquivo inexistente.");
        },
        "tipo do diálogo");
}

TEST(InteracaoRoteirizada, DialogoEsperadoQueNaoVeioFalha) {
    EXPECT_NONFATAL_FAILURE(
        {
            InteracaoRoteirizada ui;
            ui.espera(TipoDialogo::Confirmacao, "Deseja interromper?", Botao::Sim);
        },
        "não apareceu: \"Deseja interromper?\"");
}

TEST(InteracaoRoteirizada, RoteiroCumpridoDevolveAsRespostas) {
    InteracaoRoteirizada ui;
    ui.espera(TipoDialogo::Confirmacao, "Deseja interromper?", Botao::Nao)
        .esperaContendo(TipoDialogo::Aviso, "disco", Botao::Cancelar);
    EXPECT_EQ(ui.mostra(TipoDialogo::Confirmacao, "Deseja interromper?"), Botao::Nao);
    EXPECT_EQ(ui.mostra(TipoDialogo::Aviso, "Troque o disco."), Botao::Cancelar);
}
