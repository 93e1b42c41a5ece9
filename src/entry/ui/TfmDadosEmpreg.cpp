/*
 * Loads one bond into the pages, keeps the dependent fields' enabling in step with the values, and
 * stores, deletes or abandons the bond. The constructor builds the pages, registers the checks and
 * then loads, in that order, because the checks and the loading both reach the widgets. `v` and
 * `define` are the single way to read and write a column: they route it to its text field, amount
 * box, option group or sex combo, and fall back to `registro_`. On Ok every check runs, then
 * `descarrega` copies the screen into `registro_` for `grava`. Every exit except a deletion goes
 * through `fecha`, which records the exit and recounts the establishment's bonds.
 */
#include "entry/ui/TfmDadosEmpreg.h"

#include "base/ui/EnterComoTab.h"
#include "entry/DadosEmpregado.h"
#include "entry/DadosEstabelecimento.h"
#include "entry/ui/Aberturas.h"
#include "shell/ui/TfmAjuda.h"
#include "validation/Formatos.h"
#include "validation/Mensagens.h"

#include <QApplication>
#include <QKeyEvent>

namespace tevora::ui {

namespace {

// The screen over a bond of the establishment (or a new one), for the browsers and the
// establishment screen.
const struct RegistroAbertura {
    // Built at static initialisation to install the opener in `Aberturas`. It runs the screen
    // modally and maps the exit: the flag given to `SaidaEmpreg` is true only after a save or a
    // deletion, and only a `ProcuraPis` exit carries the PIS to search for.
    RegistroAbertura() {
        Aberturas::global().dadosEmpreg = [](ContextoTela& c, const store::Registro& estab,
                                             const store::Registro* vinculo, QWidget* pai) {
            TfmDadosEmpreg tela(c, estab, vinculo, pai);
            tela.exec();
            SaidaEmpreg s(tela.saida() == TfmDadosEmpreg::Saida::Gravado ||
                          tela.saida() == TfmDadosEmpreg::Saida::Excluido);
            if (tela.saida() == TfmDadosEmpreg::Saida::ProcuraPis) s.pisProcurado = tela.pisProcurado();
            return s;
        };
    }
} registro;

// Exact string membership. An empty `v` matches only an explicit "" in the list, as the causes in
// `habilitaDesligamento` rely on.
bool umDe(const std::string& v, std::initializer_list<const char*> lista) {
    for (const char* x : lista)
        if (v == x) return true;
    return false;
}

} // namespace

using validacao::Apara;
using validacao::kValido;

// `std::stoi` throws if the base year is not numeric. `anoTrabalho_` can start from `anoBase_`
// because it is declared after it. `carrega` replaces it with the establishment's own working
// year.
TfmDadosEmpreg::TfmDadosEmpreg(ContextoTela& contexto, const store::Registro& estabelecimento,
                               const store::Registro* vinculo, QWidget* pai)
    : QDialog(pai), contexto_(contexto), estab_(estabelecimento), anoBase_(std::stoi(contexto.valores.anoBase)),
      anoTrabalho_(anoBase_), pisNomes_(validacao::CarregaPisNomesFixos(contexto.referencias())) {
    // Once the pages exist, the checks are registered. The page exemptions come after them because
    // they apply to already registered checks. `carrega` comes last, so its `define` calls land in
    // live fields.
    setObjectName("fmDadosEmpreg");
    montaTela();
    ligaCriticas();
    ligaCriticasRemuneracao();
    liberaPaginasParaConsulta();
    new EnterComoTab(this);
    // The button takes no focus: the focused control is the one the user was on.
    connect(btAjuda_, &QPushButton::clicked, this, [this] { ajudaDoControle(focusWidget(), contexto_.ui); });
    carrega(vinculo);
}

// The field on screen wins over the record. Amount boxes give cents as text. The sex combo gives
// "1" for index 0, "2" for index 1 and "" with nothing selected. Columns without a field come from
// `registro_`.
std::string TfmDadosEmpreg::v(const char* coluna) const {
    const QString c = coluna;
    if (auto* t = colunas_.value(c)) return t->valor();
    if (auto* x = valores_.value(c)) return x->centavos();
    if (c == "InDeficienteFisico") return grDeficiencia_->valor();
    if (c == "InAlvaraEmpregado") return grAlvara_->valor();
    if (c == "InSindicalizadoVinculo") return grSindicalizado_->valor();
    if (c == "InSexo") return cbSexo_->currentIndex() < 0 ? std::string() : std::to_string(cbSexo_->currentIndex() + 1);
    return registro_[coluna];
}

// Mirrors `v`. For sex, "1" selects index 0 and "2" index 1; any other value, "" included, clears
// the selection.
void TfmDadosEmpreg::define(const char* coluna, const std::string& valor) {
    const QString c = coluna;
    if (auto* t = colunas_.value(c))
        t->defineValor(valor);
    else if (auto* x = valores_.value(c))
        x->defineCentavos(valor);
    else if (c == "InDeficienteFisico")
        grDeficiencia_->defineValor(valor);
    else if (c == "InAlvaraEmpregado")
        grAlvara_->defineValor(valor);
    else if (c == "InSindicalizadoVinculo")
        grSindicalizado_->defineValor(valor);
    else if (c == "InSexo")
        cbSexo_->setCurrentIndex(valor == "1" ? 0 : valor == "2" ? 1 : -1);
    else
        registro_.define(coluna, valor);
}

// A valid code passes; any other code refuses and moves the focus to `foco`.
ResultadoCritica TfmDadosEmpreg::recusa(const validacao::Codigo& c, QWidget* foco) const {
    return c == kValido ? ResultadoCritica::ok() : ResultadoCritica::recusa(c, foco);
}

// Shows the code as a notice, not a refusal, and tells whether anything was shown, so a caller can
// react to it.
bool TfmDadosEmpreg::aviso(const validacao::Codigo& c) const {
    if (c == kValido) return false;
    criticas_->avisa(c);
    return true;
}

// Any answer other than "Não" counts as a yes.
bool TfmDadosEmpreg::confirma(const std::string& texto) const {
    return contexto_.ui.mostra(TipoDialogo::Confirmacao, texto, {Botao::Sim, Botao::Nao}) != Botao::Nao;
}

// The tab page that contains `campo`, or null when the widget lies outside every page.
QWidget* TfmDadosEmpreg::pagina(QWidget* campo) const {
    for (int i = 0; i < paginas_->count(); ++i)
        if (paginas_->widget(i)->isAncestorOf(campo)) return paginas_->widget(i);
    return nullptr;
}

// The establishment is re-read from the store when it can be, so the title and the rules see its
// stored state. A bond that cannot be read falls back to a new one. `carregado_` keeps the record
// exactly as loaded.
void TfmDadosEmpreg::carrega(const store::Registro* vinculo) {
    auto& banco = contexto_.banco();
    if (auto atual = entrada::LeEstabelecimento(banco, entrada::ChaveDe(estab_))) estab_ = std::move(*atual);
    anoTrabalho_ = entrada::AnoTrabalho(estab_, anoBase_);
    std::optional<store::Registro> lido;
    if (vinculo) lido = entrada::LeVinculo(banco, *vinculo);
    registro_ = lido ? std::move(*lido) : entrada::NovoVinculo(banco, estab_);
    carregado_ = registro_;

    // The screen gets a copy with zeros blanked, while `registro_` keeps the stored values. The
    // amount boxes and the sex combo are not covered by `vinculacao_`, so they are filled from the
    // same copy.
    store::Registro tela = registro_;
    entrada::ZerosEmBranco(tela);
    vinculacao_.carrega(tela);
    for (auto* caixa : valores_) caixa->defineCentavos(tela[caixa->coluna()]);
    define("InSexo", tela["InSexo"]);

    const std::string tipo = estab_["InInscrEstabelecimento"];
    const std::string inscricao = validacao::FormataInscricaoCnpjCei(estab_["CoCgcCeiEstabelecimento"], tipo);
    setWindowTitle(QString::fromStdString(
        estab_["NoRazaoEstabelecimento"] + " - " + (tipo == "3" ? "CEI: " : "CNPJ: ") + inscricao +
        " | Prefixo: " + estab_["NuPrefixoEstabelecimento"] + " - Informações Referentes ao Empregado / Servidor"));

    // Deficiency and union groups are enabled without clearing, so loaded data is never erased
    // just by opening the screen.
    mostraDescricoes();
    habilitaChegada();
    habilitaDeficiencia(false);
    habilitaAlvara();
    habilitaDesligamento();
    habilitaAssociativas(false);
    habilitaRescisao();
    // Index 0 labels the advance month and index 1 the final instalment month, each from its month
    // column.
    for (int i = 0; i < 2; ++i) {
        const char* col = i ? "Me13ParcelaFinalEmpregado" : "Me13AdiantamentoEmpregado";
        (i ? lbMesParcelaFinal_ : lbMesAdiantamento_)->setText(QString::fromStdString(validacao::NomeMes(v(col))));
    }
    // An existing bond cannot be deleted before it is stored, and its PIS is fixed. The PIS box
    // neither edits nor takes the focus, so the first focus goes to the name.
    btExcluir_->setEnabled(!inclusao());
    edits_.value("dePisPasep")->setReadOnly(!inclusao());
    edits_.value("dePisPasep")->setFocusPolicy(inclusao() ? Qt::StrongFocus : Qt::NoFocus);
    paginas_->setCurrentIndex(0);
    (inclusao() ? edits_.value("dePisPasep") : edits_.value("deNomeEmpregado"))->setFocus();
}

// The municipality fills two labels of its own: the name from TB8MUNIC and the state from column 1
// of the TBUF row keyed by the code's first two characters. A code shorter than two characters
// leaves the state blank.
void TfmDadosEmpreg::mostraDescricao(CampoCodigo& c) {
    const std::string codigo = Apara(c.campo->valor());
    if (&c == municipio_) {
        deNomeMunicipio_->setText(QString::fromStdString(contexto_.referencias().descricao("TB8MUNIC", codigo)));
        std::string uf;
        if (codigo.size() >= 2)
            if (auto* l = contexto_.referencias().busca("TBUF", codigo.substr(0, 2))) uf = (*l)[1];
        deUfTrabalho_->setText(QString::fromStdString(uf));
        return;
    }
    // An empty code clears the description instead of looking up an empty key.
    c.descricao->setText(codigo.empty() ? QString()
                                        : QString::fromStdString(contexto_.referencias().descricao(c.tabela, codigo)));
    c.descricao->setCursorPosition(0); // a long description is read from its start
}

void TfmDadosEmpreg::mostraDescricoes() {
    for (auto& c : codigos_) mostraDescricao(*c);
}

void TfmDadosEmpreg::defineEditavel(QWidget* w, bool sim) { w->setEnabled(sim); }

// The arrival year is disabled only for nationality "10" when the year is also empty. A year
// already stored stays editable so it can be corrected.
void TfmDadosEmpreg::habilitaChegada() {
    defineEditavel(edits_.value("deAnoChegada"),
                   !(v("CoNacionalidade") == "10" && Apara(v("AnChegadaEmpregado")).empty()));
}

// The code box and its lookup button are open only when the indicator is "1". With `limpa`, the
// code becomes "0" if some option is chosen, or "" when none is.
void TfmDadosEmpreg::habilitaDeficiencia(bool limpa) {
    const bool sim = grDeficiencia_->valor() == "1";
    defineEditavel(deficiente_->edit, sim);
    deficiente_->botao->setEnabled(sim);
    if (sim) return;
    deficiente_->descricao->clear();
    if (limpa) define("CoDeficienteFisico", grDeficiencia_->valor().empty() ? "" : "0");
}

// The year is read from positions 4–7 of an 8-character birth date. Without a numeric year or a
// bond code, the answer is forced to "2" and the group disabled. For example, birth year 2000 with
// working year 2018 gives 18 > 16, so the same happens. Otherwise the group opens unless the bond
// is "55", and any answer other than "1" becomes "2".
void TfmDadosEmpreg::habilitaAlvara() {
    const std::string nascimento = v("DaNascimentoEmpregado"), vinculo = Apara(v("CoVinculo"));
    const std::string ano = nascimento.size() == 8 ? nascimento.substr(4, 4) : std::string();
    if (ano.empty() || !validacao::SoDigitos(ano) || vinculo.empty()) {
        define("InAlvaraEmpregado", "2");
        dgAlvara_->setEnabled(false);
        return;
    }
    if (anoTrabalho_ - std::stoi(ano) > 16) {
        define("InAlvaraEmpregado", "2");
        dgAlvara_->setEnabled(false);
        return;
    }
    dgAlvara_->setEnabled(vinculo != "55");
    if (grAlvara_->valor() != "1") define("InAlvaraEmpregado", "2");
}

// Causes "", "00", "71", "78" and "80" take no dismissal date. The date is erased only while its
// box is still enabled. The notice amount is kept only for causes "11" and "21", and only those
// make it editable. The year label shows the working year once a date exists.
void TfmDadosEmpreg::habilitaDesligamento() {
    const std::string causa = Apara(v("CoCausaDesligamento"));
    QLineEdit* data = edits_.value("deDataDeslig");
    const bool comData = !umDe(causa, {"", "00", "71", "78", "80"});
    if (!comData) {
        if (data->isEnabled()) define("DaDesligamentoEmpregado", "");
        aviso_->defineCentavos({});
    } else if (!umDe(causa, {"11", "21"})) {
        aviso_->defineCentavos({});
    }
    defineEditavel(data, comData);
    defineEditavel(aviso_->edit(), comData && umDe(causa, {"11", "21"}));
    deAnoDeslig_->setText(validacao::VazioOuZeros(v("DaDesligamentoEmpregado")) ? QString()
                                                                                : QString::number(anoTrabalho_));
}

// Indices 1 and 2 are the two associative contributions. They are cleared only when `limpa` is set
// and the answer is not "1". While any of them still holds data they stay editable, so a loaded
// value can be corrected.
void TfmDadosEmpreg::habilitaAssociativas(bool limpa) {
    const bool filiado = grSindicalizado_->valor() == "1";
    if (limpa && !filiado) {
        for (int i : {1, 2}) {
            define(i == 1 ? "CoCNPJPrimAssociativa" : "CoCNPJSegAssociativa", "");
            sindicais_[i]->defineCentavos({});
        }
    }
    const bool vazias = Apara(v("CoCNPJPrimAssociativa")).empty() && Apara(v("CoCNPJSegAssociativa")).empty() &&
                        sindicais_[1]->zero() && sindicais_[2]->zero();
    const bool editavel = filiado || !vazias;
    for (int i : {1, 2}) {
        defineEditavel(cnpjs_[i], editavel);
        defineEditavel(sindicais_[i]->edit(), editavel);
    }
}

// The termination group opens as soon as any of these holds: a dismissal date, a non-zero amount,
// or a competency whose text without literals is not empty or zero.
void TfmDadosEmpreg::habilitaRescisao() {
    bool algum = !validacao::VazioOuZeros(v("DaDesligamentoEmpregado"));
    for (auto* c : verbas_) algum = algum || !c->zero();
    for (auto* c : competencias_) algum = algum || !validacao::VazioOuZeros(TextoSemLiterais(*c).toStdString());
    rescisao_->setEnabled(algum);
}

// A failed check leaves the screen open with the focus where that check put it.
void TfmDadosEmpreg::ok() {
    if (!criticas_->validaTudo()) return;
    // The reminder of the termination amounts comes once the termination page could be filled,
    // not when the dismissal date is left.
    avisaRescisaoZerada();
    grava();
}

// The description columns are rewritten from the reference tables using the current codes. The
// municipality name and state are taken from their labels, which `mostraDescricao` kept up to
// date.
void TfmDadosEmpreg::descarrega() {
    vinculacao_.descarrega(registro_);
    registro_.define("InSexo", v("InSexo"));
    for (auto* caixa : valores_) registro_.define(caixa->coluna(), caixa->centavos());
    const auto& refs = contexto_.referencias();
    const std::pair<CampoCodigo*, const char*> descricoes[] = {
        {raca_, "TxtRaca"},           {nacionalidade_, "TxtNacionalidade"},
        {instrucao_, "TxtInstrucao"}, {tipoAdmissao_, "TxtAdmisao"},
        {tipoSalario_, "TxtSalario"}, {cbo_, "TxtCBO"},
        {vinculo_, "TxtVinculo"},     {causa_, "TxtDesligamento"}};
    for (auto [campo, coluna] : descricoes)
        registro_.define(coluna, refs.descricao(campo->tabela, Apara(campo->campo->valor())));
    registro_.define("NoMunicipioTrabalho", deNomeMunicipio_->text().toStdString());
    registro_.define("SgUfTrabalho", deUfTrabalho_->text().toStdString());
    entrada::CompletaVinculo(registro_, estab_);
}

// Pending checks are dropped first, so none fires while the screen closes. A duplicate key shows
// message 1059 and closes as `Cancelado`, not `Gravado`.
void TfmDadosEmpreg::grava() {
    criticas_->descartaPendentes();
    descarrega();
    if (entrada::GravaVinculo(contexto_.banco(), registro_, estab_) == entrada::Gravacao::ChaveDuplicada) {
        validacao::MostraMensagem(contexto_.ui, contexto_.referencias(), "1059");
        fecha(Saida::Cancelado);
        return;
    }
    fecha(Saida::Gravado);
}

// "Não" returns to the first page's name. Otherwise the bond is deleted and the dialog accepted
// directly. The count left after the deletion sets `semVinculos_`, with no further recount.
void TfmDadosEmpreg::exclui() {
    criticas_->descartaPendentes();
    if (contexto_.ui.mostra(TipoDialogo::Confirmacao, "Deseja excluir o vínculo?", kExclusao) == Botao::Nao) {
        paginas_->setCurrentIndex(0);
        edits_.value("deNomeEmpregado")->setFocus();
        return;
    }
    auto c = entrada::ExcluiVinculo(contexto_.banco(), registro_, estab_);
    semVinculos_ = c.vinculos == 0;
    saida_ = Saida::Excluido;
    QDialog::accept();
}

// The loss warning is asked only once a PIS was typed. An empty form closes without asking.
void TfmDadosEmpreg::reject() {
    criticas_->descartaPendentes();
    if (!validacao::Vazio(v("CoPisPasepEmpregado")) &&
        contexto_.ui.mostra(TipoDialogo::Confirmacao, "As informações não salvas serão perdidas. Deseja sair ?",
                            {Botao::Sim, Botao::Nao}) == Botao::Nao) {
        paginas_->setCurrentIndex(0);
        edits_.value("deNomeEmpregado")->setFocus();
        return;
    }
    fecha(Saida::Cancelado);
}

// Counts the establishment's bonds of its base year, keyed by inscription and prefix.
void TfmDadosEmpreg::recontaParaFechamento() {
    semVinculos_ = entrada::ContaVinculos(contexto_.banco(), estab_["AnBase"], estab_["CoCgcCeiEstabelecimento"],
                                          estab_["NuPrefixoEstabelecimento"])
                       .vinculos == 0;
}

// Only `Gravado` accepts the dialog. `Cancelado` and `ProcuraPis` close it as rejected.
void TfmDadosEmpreg::fecha(Saida s) {
    criticas_->descartaPendentes();
    saida_ = s;
    recontaParaFechamento();
    if (s == Saida::Gravado)
        QDialog::accept();
    else
        QDialog::reject();
}

} // namespace tevora::ui
