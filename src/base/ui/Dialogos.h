#pragma once
// File dialogs through one door, so that tests can give the answers.

#include <QString>
#include <QStringList>
#include <QWidget>

namespace tevora::ui {

class Dialogos {
public:
    static QString abreArquivo(QWidget* pai, const QString& titulo, const QString& pasta, const QString& filtro);
    static QString salvaArquivo(QWidget* pai, const QString& titulo, const QString& caminho, const QString& filtro);
    static QString pasta(QWidget* pai, const QString& titulo, const QString& inicial);
    // Shows a folder in the desktop's file manager; false when none could open it.
    static bool abrePasta(const QString& pasta);
    // Where a save dialog starts: the folder of the last file saved in this session, else the
    // user's documents (never the hidden folder the program keeps its data in).
    static QString pastaParaSalvar();

    // The next answers, in order, instead of showing a dialog (an empty text is a cancel).
    static void defineRespostas(const QStringList& respostas);
    static bool roteirizado();
    // The folders `abrePasta` was asked for while scripted.
    static QStringList pastasAbertas();

private:
    static QStringList respostas_;
    static bool roteirizado_;
    static QStringList abertas_;
    static QString ultimaPasta_;
};

} // namespace tevora::ui
