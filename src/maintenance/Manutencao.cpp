#include "maintenance/Manutencao.h"

namespace tevora::manutencao {

namespace {
// Events run and the progress bar moves once per block of bonds: a screen refresh per bond
// would cost more than the bond itself.
constexpr long kBloco = 64;
} // namespace

Andamento::Andamento(Interacao& ui, long maximo) : ui_(ui), maximo_(maximo) { ui_.progresso(0, maximo_); }

void Andamento::avanca(long atual) {
    if (atual % kBloco != 0 && atual != maximo_) return;
    ui_.progresso(atual, maximo_);
    ui_.processaEventos();
    if (!ui_.cancelamentoPedido()) return;
    ui_.limpaCancelamento();
    if (Interromper(ui_)) throw Interrompida{};
}

void Andamento::termina() { ui_.progresso(maximo_, maximo_); }

} // namespace tevora::manutencao
