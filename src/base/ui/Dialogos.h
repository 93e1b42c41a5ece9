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

    // The next answers, in order, instead of showing a dialog (an empty text is a cancel).
    static void defineRespostas(const QStringList& respostas);
    static bool roteirizado();

private:
    static QStringList respostas_;
    static bool roteirizado_;
};

} // namespace tevora::ui
