/*
 * Routes file and folder dialogs through static functions that either show a Qt dialog or, once
 * defineRespostas has been called, hand out queued answers in order without showing anything. All
 * state is static and process-wide: the answer queue, the scripted flag (nothing here clears it
 * again), the folders asked to open while scripted, and the folder of the last saved file.
 * pastaParaSalvar offers that folder as a starting place.
 */
#include "base/ui/Dialogos.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace tevora::ui {

QStringList Dialogos::respostas_;
bool Dialogos::roteirizado_ = false;
QStringList Dialogos::abertas_;
QString Dialogos::ultimaPasta_;

void Dialogos::defineRespostas(const QStringList& respostas) {
    respostas_ = respostas;
    roteirizado_ = true;
}

bool Dialogos::roteirizado() { return roteirizado_; }

QStringList Dialogos::pastasAbertas() { return abertas_; }

namespace {
// An exhausted queue yields an empty text, which callers read as a cancel.
QString proxima(QStringList& respostas) { return respostas.isEmpty() ? QString() : respostas.takeFirst(); }
} // namespace

QString Dialogos::abreArquivo(QWidget* pai, const QString& titulo, const QString& pasta, const QString& filtro) {
    // A scripted answer is returned as given, without checking that the file exists.
    if (roteirizado_) return proxima(respostas_);
    QFileDialog d(pai, titulo, pasta, filtro);
    d.setFileMode(QFileDialog::ExistingFile);
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
}

QString Dialogos::salvaArquivo(QWidget* pai, const QString& titulo, const QString& caminho, const QString& filtro) {
    QString escolhido;
    if (roteirizado_) {
        escolhido = proxima(respostas_);
    } else {
        QFileDialog d(pai, titulo, caminho, filtro);
        d.setAcceptMode(QFileDialog::AcceptSave);
        // The screens ask about overwriting with their own words.
        d.setOption(QFileDialog::DontConfirmOverwrite);
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) escolhido = d.selectedFiles().first();
    }
    // Only saves update the remembered folder, and scripted answers count too: "/tmp/a/x.txt"
    // makes it "/tmp/a". A cancel leaves it unchanged.
    if (!escolhido.isEmpty()) ultimaPasta_ = QFileInfo(escolhido).absolutePath();
    return escolhido;
}

QString Dialogos::pastaParaSalvar() {
    // The remembered folder is skipped once it no longer exists. The fallback is documents, then
    // home.
    if (!ultimaPasta_.isEmpty() && QDir(ultimaPasta_).exists()) return ultimaPasta_;
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !pasta.isEmpty() && QDir(pasta).exists() ? pasta : QDir::homePath();
}

bool Dialogos::abrePasta(const QString& pasta) {
    if (roteirizado_) {
        abertas_ << pasta;
        // While scripted nothing opens, and the result is only whether the folder exists.
        return QDir(pasta).exists();
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
}

QString Dialogos::pasta(QWidget* pai, const QString& titulo, const QString& inicial) {
    if (roteirizado_) return proxima(respostas_);
    QFileDialog d(pai, titulo, inicial);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
}

} // namespace tevora::ui
