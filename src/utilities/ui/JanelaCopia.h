#pragma once
// What the backup and restore windows share: their text, "&Iniciar" and "&Cancelar", a progress
// bar with its label, and a cancel that asks before it stops a running copy.

#include "base/Interacao.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tevora::ui {

class JanelaCopia : public QDialog, protected Interacao {
    Q_OBJECT
public:
    bool emAndamento() const { return emAndamento_; }

public slots:
    virtual void inicia() = 0;
    // Closes the window, or asks whether to stop the copy that is running.
    void cancela();

protected:
    JanelaCopia(Interacao& ui, const QString& titulo, const QString& texto, const QString& legendaProgresso,
                const QString& perguntaCancelar, QWidget* pai);

    void reject() override;

    // The run's dialogs go to the program's interaction; its progress to this window's bar.
    Botao mostra(TipoDialogo tipo, const std::string& texto, std::vector<Botao> botoes = {}) override;
    void progresso(long atual, long maximo) override;
    // Shown in place of the bar's caption (waiting for another program); empty brings it back.
    void etapa(const std::string& texto) override;
    void processaEventos() override;
    bool cancelamentoPedido() const override { return cancelar_; }
    void limpaCancelamento() override { cancelar_ = false; }

    Interacao& interacao() { return *this; }
    Interacao& programa() { return ui_; }
    void comecaCopia();
    void terminaCopia();

    QPushButton* btIniciar_;
    QPushButton* btCancelar_;
    QLabel* lbProgresso_;
    QProgressBar* pbProgresso_;

private:
    Interacao& ui_;
    QString perguntaCancelar_;
    QString legendaProgresso_;
    bool emAndamento_ = false;
    bool cancelar_ = false;
};

} // namespace tevora::ui
