/*
 * Provides the start-up steps main() runs before the main window: a lock file that keeps one copy
 * of the program running, a lock on the data folder, and a drawn splash window. Both lock
 * functions tell the user through the Interacao and return null or false when the lock is held
 * elsewhere; the caller must keep the returned lock objects alive for as long as the lock is
 * wanted.
 */
#include "shell/ui/Inicio.h"

#include "base/Constantes.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

namespace tevora::ui {

std::unique_ptr<QLockFile> TravaInstanciaUnica(Interacao& ui, const QString& pastaTravas) {
    QString pasta = pastaTravas;
    // With no folder given, the runtime folder is tried, then the temporary folder, so the lock
    // file gets a path even where the runtime folder is unknown.
    if (pasta.isEmpty()) pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty()) pasta = QDir::tempPath();
    QDir().mkpath(pasta);
    auto trava = std::make_unique<QLockFile>(pasta + "/Tevora.lock");
    // A lock left by a copy that died is taken over; a live copy keeps it.
    trava->setStaleLockTime(0);
    // A timeout of 0 means no waiting: a lock held by a live copy fails at once.
    if (!trava->tryLock(0)) {
        ui.mostra(TipoDialogo::Erro, "Este programa já está sendo executado.");
        return nullptr;
    }
    return trava;
}

bool TravaPastaDados(Interacao& ui, const QString& pastaDados, std::unique_ptr<store::TravaPasta>& trava) {
    trava.reset();
    if (!QDir(pastaDados).exists()) return true;
    trava = std::make_unique<store::TravaPasta>(pastaDados.toStdString(), "TEVORA");
    if (trava->obtida()) return true;
    ui.mostra(TipoDialogo::Erro, trava->mensagem());
    trava.reset();
    return false;
}

std::unique_ptr<QSplashScreen> CriaAbertura() {
    QPixmap figura(386, 251);
    figura.fill(QColor(0, 128, 128));
    QPainter p(&figura);
    p.setPen(Qt::white);
    QFont grande("Sans", 40, QFont::Bold);
    p.setFont(grande);
    p.drawText(QRect(0, 40, 386, 90), Qt::AlignCenter, "TEVORA");
    QFont media("Sans", 14);
    p.setFont(media);
    p.drawText(QRect(0, 130, 386, 30), Qt::AlignCenter,
               "Declaração KIVO - Ano-base " + QString::fromLatin1(kTextoAnoBase.data(), kTextoAnoBase.size()));
    QFont pequena("Sans", 10);
    p.setFont(pequena);
    p.drawText(QRect(0, 200, 386, 30), Qt::AlignCenter, "Verificando arquivos...");
    p.end();
    auto abertura = std::make_unique<QSplashScreen>(figura, Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    abertura->setObjectName("Abertura");
    return abertura;
}

} // namespace tevora::ui
