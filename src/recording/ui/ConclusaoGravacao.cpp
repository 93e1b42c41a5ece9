#include "recording/ui/ConclusaoGravacao.h"

#include "base/ui/Dialogos.h"
#include "reports/ui/Visualizacao.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>

namespace tevora::ui {

namespace {

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setProperty("enterProprio", true);
    return b;
}

} // namespace

BotoesResumo::BotoesResumo(ContextoTela& contexto, const MostraDocumento& mostra, QWidget* pai)
    : QWidget(pai), contexto_(contexto), mostra_(mostra) {
    setObjectName("pnBotoesResumo");
    btResumo_ = botao("Visualizar &Resumo", "btResumo", this);
    btEtiqueta_ = botao("&Etiqueta", "btEtiqueta", this);
    btSalvar_ = botao("&Salvar Resumo", "btSalvarResumo", this);
    btTransmitir_ = botao("&Transmitir", "btTransmitir", this);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    for (auto* b : {btResumo_, btEtiqueta_, btSalvar_, btTransmitir_}) l->addWidget(b);
    l->addStretch();
    connect(btResumo_, &QPushButton::clicked, this, &BotoesResumo::visualizaResumo);
    connect(btEtiqueta_, &QPushButton::clicked, this, &BotoesResumo::etiqueta);
    connect(btSalvar_, &QPushButton::clicked, this, &BotoesResumo::salvaResumo);
    connect(btTransmitir_, &QPushButton::clicked, this, &BotoesResumo::transmissaoPedida);
}

void BotoesResumo::mostraRelatorio(QPushButton* b,
                                   relatorios::Documento (*monta)(store::Banco&, const relatorios::Parametros&)) {
    auto& c = contexto_;
    b->setEnabled(false);
    mostra_(monta(c.banco(), {c.valores.anoBase, c.valores.versao}));
    b->setEnabled(true);
}

void BotoesResumo::visualizaResumo() { mostraRelatorio(btResumo_, &relatorios::RelatorioProtocolo); }

void BotoesResumo::etiqueta() { mostraRelatorio(btEtiqueta_, &relatorios::RelatorioEtiqueta); }

void BotoesResumo::salvaResumo() {
    auto& c = contexto_;
    const QString nome = "Resumo_" + QString::fromStdString(c.valores.ultimoNome);
    QString arquivo = Dialogos::salvaArquivo(
        this, "Salvar Resumo", QDir(Dialogos::pastaParaSalvar()).filePath(nome + ".pdf"), "Arquivos Adobe PDF (*.pdf)");
    if (arquivo.isEmpty()) return;
    if (QFileInfo(arquivo).suffix().isEmpty()) arquivo += ".pdf";
    if (QFileInfo::exists(arquivo)) {
        const std::string texto = "Já existe um arquivo de nome \"" + QFileInfo(arquivo).fileName().toStdString() +
                                  "\" no caminho especificado.\nAutoriza gravar sobre?";
        if (c.ui.mostra(TipoDialogo::Confirmacao, texto, kExclusao) != Botao::Sim) return;
    }
    bool salvo = false;
    {
        // The document goes, and with it the tables it read, before any message waits for the user.
        auto doc = relatorios::RelatorioProtocolo(c.banco(), {c.valores.anoBase, c.valores.versao});
        salvo = relatorios::ui::SalvaPdf(doc, arquivo);
    }
    if (!salvo) {
        c.ui.mostra(TipoDialogo::Erro, "Não foi possível gravar o arquivo \"" + arquivo.toStdString() + "\".");
        return;
    }
    c.ui.mostra(TipoDialogo::Informacao, "Documento salvo com sucesso.");
}

LocalGravado::LocalGravado(ContextoTela& contexto, QWidget* pai) : QWidget(pai), contexto_(contexto) {
    setObjectName("pnLocalGravado");
    lbLocal_ = new QLabel(this);
    lbLocal_->setObjectName("lbLocal");
    lbLocal_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbLocal_->setWordWrap(true);
    btAbrePasta_ = botao("Abrir &Pasta", "btAbrePasta", this);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(lbLocal_, 1);
    l->addWidget(btAbrePasta_, 0, Qt::AlignTop);
    connect(btAbrePasta_, &QPushButton::clicked, this, &LocalGravado::abre);
}

void LocalGravado::mostra(const std::vector<std::filesystem::path>& arquivos) {
    lbLocal_->setText(TextoLocalGravado(arquivos));
    pasta_ = arquivos.empty() ? QString() : QString::fromStdString(arquivos.front().parent_path().string());
    btAbrePasta_->setEnabled(!pasta_.isEmpty());
}

void LocalGravado::abre() {
    if (pasta_.isEmpty() || Dialogos::abrePasta(pasta_)) return;
    contexto_.ui.mostra(TipoDialogo::Aviso, "Não foi possível abrir a pasta \"" +
                                                QDir::toNativeSeparators(pasta_).toStdString() +
                                                "\" no gerenciador de arquivos.");
}

QString TextoLocalGravado(const std::vector<std::filesystem::path>& arquivos) {
    if (arquivos.empty()) return {};
    auto nome = [](const std::filesystem::path& p) { return QString::fromStdString(p.filename().string()); };
    QString t = arquivos.size() == 1 ? "Arquivo gravado: " + nome(arquivos.front())
                                     : QString("Arquivos gravados: %1 a %2 (%3 arquivos)")
                                           .arg(nome(arquivos.front()), nome(arquivos.back()))
                                           .arg(arquivos.size());
    return t + "\nPasta: " + QDir::toNativeSeparators(QString::fromStdString(arquivos.front().parent_path().string()));
}

void GuardaGravacao(ValoresPrograma& valores, const recording::ResultadoGeracao& r) {
    valores.ultimoCaminho = r.ultimoCaminho.string();
    valores.ultimoNome = r.ultimoNome;
    valores.quantidadeArquivos = r.quantidade;
    valores.arquivosGravados = r.arquivos;
}

std::string TextoGravacaoInterrompida(const std::string& anoBase) {
    return "A gravação do arquivo \"KIVO" + anoBase + "\" interrompida pelo usuário!";
}

} // namespace tevora::ui
