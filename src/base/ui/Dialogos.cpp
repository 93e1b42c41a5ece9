#include "base/ui/Dialogos.h"

#include <QFileDialog>

namespace tevora::ui {

QStringList Dialogos::respostas_;
bool Dialogos::roteirizado_ = false;

void Dialogos::defineRespostas(const QStringList& respostas) {
    respostas_ = respostas;
    roteirizado_ = true;
}

bool Dialogos::roteirizado() { return roteirizado_; }

namespace {
QString proxima(QStringList& respostas) { return respostas.isEmpty() ? QString() : respostas.takeFirst(); }
} // namespace

QString Dialogos::abreArquivo(QWidget* pai, const QString& titulo, const QString& pasta, const QString& filtro) {
    if (roteirizado_) return proxima(respostas_);
    QFileDialog d(pai, titulo, pasta, filtro);
    d.setFileMode(QFileDialog::ExistingFile);
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
}

QString Dialogos::salvaArquivo(QWidget* pai, const QString& titulo, const QString& caminho, const QString& filtro) {
    if (roteirizado_) return proxima(respostas_);
    QFileDialog d(pai, titulo, caminho, filtro);
    d.setAcceptMode(QFileDialog::AcceptSave);
    // The screens ask about overwriting with their own words.
    d.setOption(QFileDialog::DontConfirmOverwrite);
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
}

QString Dialogos::pasta(QWidget* pai, const QString& titulo, const QString& inicial) {
    if (roteirizado_) return proxima(respostas_);
    QFileDialog d(pai, titulo, inicial);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
}

} // namespace tevora::ui
