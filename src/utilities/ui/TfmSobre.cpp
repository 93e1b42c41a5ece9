#include "utilities/ui/TfmSobre.h"

#include "base/ui/Comandos.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tevora::ui {

namespace {

const RegistroComando registro{"miSobre", [](ContextoTela& c) { TfmSobre(c.valores, c.janela).exec(); }};

QPixmap figuraColorida(QSize tamanho, QColor cor, const QString& texto) {
    QPixmap p(tamanho);
    p.fill(cor);
    QPainter pintor(&p);
    pintor.setPen(Qt::white);
    pintor.setFont(QFont("Sans", 16, QFont::Bold));
    pintor.drawText(p.rect(), Qt::AlignCenter | Qt::TextWordWrap, texto);
    return p;
}

} // namespace

QString DataDoExecutavel() {
    QFileInfo info(QCoreApplication::applicationFilePath());
    return info.lastModified().toString("dd/MM/yyyy");
}

TfmSobre::TfmSobre(const ValoresPrograma& valores, QWidget* pai) : QDialog(pai), valores_(valores) {
    setObjectName("fmSobre");
    setWindowTitle("Sobre o TEVORA");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* titulo = new QLabel("Programa de Declaração da KIVO", this);
    titulo->setStyleSheet("font-weight: bold; font-size: 15px;");
    titulo->setAlignment(Qt::AlignCenter);
    figura_ = new QLabel(this);
    figura_->setObjectName("imFigura");
    figura_->setPixmap(figuraColorida({161, 120}, QColor(0, 128, 128), "TEVORA"));
    figura_->setAlignment(Qt::AlignCenter);
    figuraCreditos_ = new QLabel(this);
    figuraCreditos_->setObjectName("imCreditos");
    figuraCreditos_->setPixmap(
        figuraColorida({161, 209}, QColor(0, 90, 140), "Equipe\nTEVORA\n" + QString::fromStdString(valores.anoBase)));
    figuraCreditos_->setAlignment(Qt::AlignCenter);
    figuraCreditos_->hide();
    auto* versao = new QLabel("Versão " + QString::fromStdString(valores.versao), this);
    versao->setObjectName("lbVersao");
    auto* build = new QLabel("Build " + DataDoExecutavel(), this);
    build->setObjectName("lbBuild");
    auto* ambiente = new QLabel(valores.ambiente == "Desenvolvimento" ? "Desenvolvimento" : " ", this);
    ambiente->setObjectName("lbAmbiente");
    auto* distribuicao = new QLabel("Distribuição Gratuita", this);
    auto endereco = QString::fromStdString(valores.enderecoInternet);
    auto* internet = new QLabel("Internet: <a href=\"" + endereco + "\">" + endereco + "</a>", this);
    internet->setOpenExternalLinks(true);
    internet->setCursor(Qt::PointingHandCursor);
    auto* credito = new QLabel("Desenvolvido pela equipe do TEVORA.", this);
    letreiro_ = new QLabel(this);
    letreiro_->setObjectName("lbLetreiro");
    letreiro_->setMinimumWidth(360);
    auto* ok = new QPushButton("&Ok", this);
    ok->setObjectName("btOk");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* l = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{titulo, figura_, figuraCreditos_, versao, build, ambiente,
                                                      distribuicao, internet, credito, letreiro_})
        l->addWidget(w, 0, Qt::AlignHCenter);
    l->addWidget(ok, 0, Qt::AlignHCenter);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    relogio_.setInterval(100);
    connect(&relogio_, &QTimer::timeout, this, [this] {
        QString t = letreiro_->text();
        if (t.size() > 1) letreiro_->setText(t.mid(1) + t.left(1));
    });
    relogio_.start();
    // The box sees every key first, whichever control has the focus.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool TfmSobre::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z &&
            sequencia_.tecla(static_cast<char>('A' + (k->key() - Qt::Key_A)), k->modifiers() & Qt::ControlModifier))
            mostraCreditos();
    }
    return QDialog::eventFilter(alvo, evento);
}

void TfmSobre::mostraCreditos() {
    figura_->hide();
    figuraCreditos_->show();
    letreiro_->setText(QString(63, ' ') + "TEVORA - " + QString::fromStdString(valores_.tituloCompleto) + " - Versão " +
                       QString::fromStdString(valores_.versao) + " - feito com cuidado para quem declara.");
}

bool TfmSobre::creditosVisiveis() const { return !figuraCreditos_->isHidden(); }

QString TfmSobre::letreiro() const { return letreiro_->text(); }

} // namespace tevora::ui
