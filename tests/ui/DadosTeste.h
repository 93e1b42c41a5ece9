#pragma once
// A private copy of the built data folder for a screen test.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline QString copiaDados(QTemporaryDir& destino) {
    QDir modelo(TEVORA_DADOS_MODELO);
    for (const QString& nome : modelo.entryList(QDir::Files))
        QFile::copy(modelo.filePath(nome), destino.filePath(nome));
    return destino.path();
}
