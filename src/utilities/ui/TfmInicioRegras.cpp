#include "utilities/ui/TfmInicioRegras.h"

#include "shell/Declaracoes.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tevora::ui {

TfmInicioRegras::TfmInicioRegras(store::Banco& banco, QWidget* pai) : QDialog(pai), banco_(banco) {
    setObjectName("fmInicioRegras");
    setWindowTitle("Tevora - Informações úteis");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* titulo = new QLabel("CERTIFICAÇÃO DIGITAL", this);
    titulo->setStyleSheet("font-weight: bold; font-size: 14px;");
    titulo->setAlignment(Qt::AlignCenter);
    auto* texto = new QPlainTextEdit(this);
    texto->setObjectName("meTexto");
    texto->setReadOnly(true);
    texto->setFocusPolicy(Qt::NoFocus);
    texto->setPlainText("Para a transmissão da declaração da KIVO é facultada a utilização de certificado digital \n"
                        "válido, que poderá ser o certificado digital  da pessoa jurídica, emitido em nome do \n"
                        "estabelecimento, ou o certificado digital do responsável pela entrega da declaração,\n"
                        "sendo que este pode ser um CPF ou um CNPJ.\n"
                        "\n"
                        "A utilização da certificação digital na declaração da KIVO tem o objetivo de garantir a \n"
                        "segurança, a privacidade e a autenticidade das informações requeridas, bem como a \n"
                        "garantia de que as informações foram declaradas pelo titular do certificado digital.\n"
                        "\n"
                        "Caso o estabelecimento ou o responsável pela declaração possua um certificado digital, \n"
                        "favor transmitir sua KIVO utilizando esse mecanismo de segurança.");
    texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    cbNaoMostrar_ = new QCheckBox("Não mostrar este quadro novamente", this);
    cbNaoMostrar_->setObjectName("cbNaoMostrar");
    btOk_ = new QPushButton("&Ok", this);
    btOk_->setObjectName("btOk");
    btOk_->setEnabled(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(texto);
    l->addWidget(cbNaoMostrar_);
    l->addWidget(btOk_, 0, Qt::AlignRight);
    resize(640, 320);
    relogio_.setInterval(1000);
    connect(&relogio_, &QTimer::timeout, this, &TfmInicioRegras::tique);
    connect(btOk_, &QPushButton::clicked, this, &TfmInicioRegras::confirma);
    cbNaoMostrar_->setFocus();
}

void TfmInicioRegras::preparaParaInicio() {
    cbNaoMostrar_->setChecked(shell::LePreferencia(banco_, "InDicas"));
    btOk_->setEnabled(contagem_ < 2);
    if (contagem_ >= 2) relogio_.start();
    cbNaoMostrar_->setFocus();
}

void TfmInicioRegras::preparaParaMenu() {
    cbNaoMostrar_->setChecked(shell::LePreferencia(banco_, "InDicas"));
    relogio_.stop();
    btOk_->setEnabled(true);
    cbNaoMostrar_->setFocus();
}

void TfmInicioRegras::tique() {
    if (contagem_ < 2) {
        relogio_.stop();
        btOk_->setEnabled(true);
        btOk_->setFocus();
    } else {
        --contagem_;
    }
}

void TfmInicioRegras::confirma() {
    shell::GravaPreferencia(banco_, "InDicas", cbNaoMostrar_->isChecked());
    accept();
}

} // namespace tevora::ui
