#include "entry/ui/CriticasSaida.h"

#include "validation/Geral.h"
#include "validation/Mensagens.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace tevora::ui {

CriticasSaida::CriticasSaida(QWidget* tela, Interacao& ui, const store::Referencias& refs)
    : QObject(tela), tela_(tela), ui_(ui), refs_(refs) {
    connect(qApp, &QApplication::focusChanged, this, &CriticasSaida::focoMudou);
}

void CriticasSaida::registra(QWidget* campo, Verificacao verificacao, Momento momento) {
    observaAbas();
    criticas_.push_back({campo, std::move(verificacao), momento, {}, false});
}

void CriticasSaida::isentaSomente(QWidget* campo, std::vector<QWidget*> controles) {
    for (auto& c : criticas_)
        if (c.campo == campo) {
            c.isentos.assign(controles.begin(), controles.end());
            c.isentosProprios = true;
        }
}

CriticasSaida::Critica* CriticasSaida::criticaDe(QWidget* w) {
    for (auto& c : criticas_)
        if (c.campo && (c.campo == w || c.campo->isAncestorOf(w)) && (int(c.momento) & int(Momento::Saida))) return &c;
    return nullptr;
}

bool CriticasSaida::isento(const Critica& c, QWidget* destino) const {
    for (const auto& w : c.isentosProprios ? c.isentos : isentos_)
        if (w && (w == destino || w->isAncestorOf(destino))) return true;
    return false;
}

void CriticasSaida::focoMudou(QWidget* antigo, QWidget* novo) {
    // Focus that leaves the window (a message box, a lookup, another program) is no exit.
    if (ocupado_ || !tela_ || !tela_->isVisible() || !antigo || !novo || novo->window() != tela_->window()) return;
    Critica* c = criticaDe(antigo);
    if (!c || c->campo == novo || c->campo->isAncestorOf(novo)) return;
    // A field that loses the focus by being hidden is on a page that was put away: Qt hands the
    // focus to whatever follows in the chain (often a button the screen exempts), not to where
    // the user went. The user went to the tabs when a tab was clicked; otherwise the screen
    // turned the page itself and the focus it settles on decides, once the change is over.
    const bool escondido = !antigo->isVisible();
    if (escondido && abaClicada_) novo = abasDe(antigo);
    if (!escondido || abaClicada_) {
        if (isento(*c, novo)) return;
    }
    size_t indice = size_t(c - criticas_.data());
    const bool destinoAdiado = escondido && !abaClicada_;
    QMetaObject::invokeMethod(
        this, [this, indice, g = geracao_, destinoAdiado] { verificaSaida(indice, g, destinoAdiado); },
        Qt::QueuedConnection);
}

void CriticasSaida::observaAbas() {
    for (auto* abas : tela_->findChildren<QTabWidget*>()) {
        if (abas->property("tevoraAbasObservadas").toBool()) continue;
        abas->setProperty("tevoraAbasObservadas", true);
        connect(abas, &QTabWidget::tabBarClicked, this, [this] {
            abaClicada_ = true;
            QMetaObject::invokeMethod(
                this, [this] { abaClicada_ = false; }, Qt::QueuedConnection);
        });
    }
}

void CriticasSaida::verificaSaida(size_t indice, unsigned geracao, bool destinoAdiado) {
    // The screen may have closed, Ok may have run every check, or the user may have come back.
    if (geracao != geracao_ || !tela_ || !tela_->isVisible()) return;
    Critica& c = criticas_[indice];
    if (!c.campo) return;
    if (destinoAdiado) {
        QWidget* destino = QApplication::focusWidget();
        if (destino == c.campo || (destino && c.campo->isAncestorOf(destino)) || isento(c, destino)) return;
    }
    naSaida_ = true;
    ResultadoCritica r = verifica(c);
    naSaida_ = false;
    if (!r.aceito()) rejeita(c.campo, r);
}

void CriticasSaida::avisa(const std::string& codigo) {
    if (codigo == validacao::kValido) return;
    if (naSaida_)
        validacao::NotaMensagem(ui_, refs_, codigo);
    else
        validacao::MostraMensagem(ui_, refs_, codigo);
}

ResultadoCritica CriticasSaida::verifica(Critica& c) {
    // A check may ask something or move the focus itself; neither is the user leaving a field.
    ocupado_ = true;
    ResultadoCritica r = c.verificacao();
    ocupado_ = false;
    return r;
}

bool CriticasSaida::validaTudo() {
    descartaPendentes();
    for (auto& c : criticas_) {
        if (!c.campo || !(int(c.momento) & int(Momento::Ok))) continue;
        ResultadoCritica r = verifica(c);
        if (!r.aceito()) {
            rejeita(c.campo, r);
            return false;
        }
    }
    return true;
}

void CriticasSaida::rejeita(QWidget* campo, const ResultadoCritica& r) {
    ocupado_ = true;
    if (!r.codigo.empty()) validacao::MostraMensagem(ui_, refs_, r.codigo);
    QWidget* alvo = r.foco ? r.foco : campo;
    if (alvo) {
        trazPaginaParaFrente(alvo);
        alvo->setFocus(Qt::OtherFocusReason);
    }
    ocupado_ = false;
}

QWidget* CriticasSaida::abasDe(QWidget* w) {
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* abas = qobject_cast<QTabWidget*>(p)) return abas->tabBar();
    return nullptr;
}

void CriticasSaida::trazPaginaParaFrente(QWidget* w) {
    for (QWidget* filho = w; filho && filho->parentWidget(); filho = filho->parentWidget()) {
        auto* pilha = qobject_cast<QStackedWidget*>(filho->parentWidget());
        if (!pilha) continue;
        if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget()))
            abas->setCurrentWidget(filho);
        else
            pilha->setCurrentWidget(filho);
    }
}

} // namespace tevora::ui
