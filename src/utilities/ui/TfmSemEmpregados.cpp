#include "utilities/ui/TfmSemEmpregados.h"

#include "shell/Declaracoes.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tevora::ui {

TfmSemEmpregados::TfmSemEmpregados(store::Banco& banco, const ValoresPrograma& valores, QWidget* pai)
    : QDialog(pai), banco_(banco), valores_(valores) {
    setObjectName("fmSemEmpregados");
    auto* texto = new QLabel("Existe uma forma mais rápida de você declarar seu estabelecimento \n"
                             "sem empregados,  através da Internet usando  a opção KIVO Negativa.",
                             this);
    texto->setAlignment(Qt::AlignCenter);
    auto endereco = QString::fromStdString(valores.enderecoInternet);
    auto* link = new QLabel("<a href=\"" + endereco + "\">" + endereco + "</a>", this);
    link->setObjectName("lbEndereco");
    link->setAlignment(Qt::AlignCenter);
    link->setOpenExternalLinks(true);
    link->setCursor(Qt::PointingHandCursor);
    cbNaoMostrar_ = new QCheckBox("Não mostrar este quadro novamente", this);
    cbNaoMostrar_->setObjectName("cbNaoMostrar");
    auto* ok = new QPushButton("&Ok", this);
    ok->setObjectName("btOk");
    ok->setDefault(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto);
    l->addWidget(link);
    l->addWidget(cbNaoMostrar_);
    l->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, [this] {
        shell::GravaPreferencia(banco_, "InDicasSemEmpregados", cbNaoMostrar_->isChecked());
        accept();
    });
    ok->setFocus();
}

bool TfmSemEmpregados::deveMostrar() {
    setWindowTitle(QString::fromStdString("Tevora" + valores_.anoBase + " - Declaração Sem Empregados"));
    return !shell::LePreferencia(banco_, "InDicasSemEmpregados");
}

void TfmSemEmpregados::MostraSeNecessario(store::Banco& banco, const ValoresPrograma& valores, QWidget* pai) {
    TfmSemEmpregados janela(banco, valores, pai);
    if (janela.deveMostrar()) janela.exec();
}

} // namespace tevora::ui
