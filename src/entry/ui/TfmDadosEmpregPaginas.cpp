// The seven pages of the employee screen: widgets, labels as buddies, masks and the entry order.

#include "base/ui/CaixaSoLeitura.h"
#include "base/ui/LinhaDeNotas.h"
#include "entry/ui/ConsultaPorF4.h"
#include "entry/ui/TfmDadosEmpreg.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tevora::ui {

namespace {

const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
const char* const kMesesColuna[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                    "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Room for `n` characters of the field's font.
void larguraPara(QLineEdit* e, int n) {
    // Width for n+1 digit nines plus 16 pixels of frame, so the longest value of n characters
    // still fits. For example, n = 12 measures "9999999999999". Only the maximum is capped; the
    // field may still shrink.
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QString(n + 1, '9')) + 16);
}

// Packs the given widgets into one borderless horizontal row parented to pai. With estica, a
// trailing stretch keeps them at their natural width on the left. The code-field rows pass false,
// so the description box takes up the leftover width.
QWidget* linha(QWidget* pai, std::initializer_list<QWidget*> ws, bool estica = true) {
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : ws) l->addWidget(x);
    if (estica) l->addStretch();
    return w;
}

} // namespace

// The label is the field's buddy, so its &-mnemonic moves the focus to the field. The label text
// without '&' and outer spaces becomes the field's accessible name: "Código &PIS/PASEP" gives
// "Código PIS/PASEP". Callers that set another accessible name afterwards override this one.
QLabel* TfmDadosEmpreg::rotulo(const QString& texto, QWidget* campo) {
    auto* l = new QLabel(texto, this);
    l->setBuddy(campo);
    campo->setAccessibleName(QString(texto).remove('&').trimmed());
    return l;
}

// Every edit is registered in edits_ under its object name, which is how defineOrdem finds it
// again. It is bound to a column only when coluna is non-empty. Unmasked fields get their length
// limit from LimitaTexto and no width cap.
QLineEdit* TfmDadosEmpreg::texto(const QString& nome, const std::string& coluna, int largura, const QString& mascara,
                                 bool maiusculas) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    if (mascara.isEmpty()) LimitaTexto(*e, largura);
    edits_.insert(nome, e);
    if (!coluna.empty()) {
        // Blank places show as blanks while the field is not being keyed.
        QString exibicao = mascara;
        // Only the final blank character is swapped: "9999;0;_" is displayed with "9999;0; ". A
        // mask not ending in ";_", or an empty one, is passed through unchanged.
        if (exibicao.endsWith(";_")) exibicao.back() = ' ';
        auto& c = vinculacao_.texto(e, coluna, mascara, exibicao);
        if (maiusculas) c.maiusculas();
        // colunas_ maps the column name to its binding; codigo reads it back right after this
        // call.
        colunas_.insert(QString::fromStdString(coluna), &c);
    }
    // Upper-case and unmasked fields return uncapped, so callers such as the Série and company-use
    // fields size them themselves. Masked fields get four extra places for the literals. The CPF
    // field, with largura 11, is measured as 16 nines.
    if (mascara.isEmpty() || maiusculas) return e;
    larguraPara(e, largura + 4);
    return e;
}

// A lookup field is made of three parts: the code edit bound to coluna, a "..." button, and a
// read-only description box. With no mask given, the mask is largura nines, so 2 gives "99;0;_".
TfmDadosEmpreg::CampoCodigo& TfmDadosEmpreg::codigo(const QString& nome, const QString& botao,
                                                    const std::string& coluna, int largura, Consulta consulta,
                                                    const char* tabela, const QString& mascara) {
    auto c = std::make_unique<CampoCodigo>();
    c->edit = texto(nome, coluna, largura, mascara.isEmpty() ? QString(largura, '9') + ";0;_" : mascara);
    c->campo = colunas_.value(QString::fromStdString(coluna));
    // Overrides the width texto already set from largura + 4, leaving largura + 3. The edits in
    // the code fields are always masked here, so the override always happens.
    larguraPara(c->edit, largura + 3);
    c->botao = new QToolButton(this);
    c->botao->setObjectName(botao);
    c->botao->setText("...");
    // The description box takes no focus and is read-only, so Tab never stops in it. Its name is
    // the edit's name plus "Descricao".
    c->descricao = new QLineEdit(this);
    tevora::ui::SoLeitura(c->descricao);
    c->descricao->setFocusPolicy(Qt::NoFocus);
    c->descricao->setObjectName(nome + "Descricao");
    c->descricao->setMinimumWidth(260);
    c->tabela = tabela;
    // codigos_ owns each CampoCodigo through unique_ptr, so p keeps pointing at the same object
    // when the vector grows. The lambda and the returned reference both rely on that.
    CampoCodigo* p = c.get();
    // Only a confirmed choice writes the value through the column binding and refreshes the
    // description. The focus goes back to the code edit whether or not something was chosen.
    connect(c->botao, &QToolButton::clicked, this, [this, p, consulta] {
        if (auto escolhido = TfmConsultaCodigo::Escolhe(contexto_, consulta, this)) {
            p->campo->defineValor(*escolhido);
            mostraDescricao(*p);
        }
        p->edit->setFocus();
    });
    ConsultaPorF4(p->edit, p->botao);
    codigos_.push_back(std::move(c));
    return *p;
}

// The edit is created unbound, since the column is empty, so CaixaValor receives coluna and
// largura instead. The length limit of 32767 and a 12-digit width apply to every money field. The
// result is indexed in valores_ by column.
CaixaValor* TfmDadosEmpreg::valor(const QString& nome, const std::string& coluna, int largura) {
    auto* e = texto(nome, {}, 32767);
    larguraPara(e, 12);
    auto* c = new CaixaValor(e, coluna, largura);
    valores_.insert(QString::fromStdString(coluna), c);
    return c;
}

// Builds a Yes/No radio pair inside a titled group and binds it to coluna, with "1" for the first
// button and "2" for "Não". The binding comes back through opcoes. defineOrdem later takes these
// radios from grupo.buttons(), so grupo must hold them by then.
QGroupBox* TfmDadosEmpreg::simNao(const char* nome, const char* coluna, const QString& titulo, const QString& sim,
                                  QButtonGroup& grupo, GrupoOpcoes*& opcoes) {
    auto* g = new QGroupBox(titulo, this);
    g->setObjectName(nome);
    auto* s = new QRadioButton(sim, g);
    s->setObjectName(QString(nome) + "Sim");
    auto* n = new QRadioButton("Não", g);
    n->setObjectName(QString(nome) + "Nao");
    auto* l = new QHBoxLayout(g);
    l->addWidget(s);
    l->addWidget(n);
    l->addStretch();
    opcoes = &vinculacao_.opcoes(&grupo, coluna, {{s, "1"}, {n, "2"}});
    return g;
}

// Builds the seven pages in tab order, then the buttons, then the size. defineOrdem runs last
// because it reads widgets from every page.
void TfmDadosEmpreg::montaTela() {
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName("pcEmpregado");
    paginas_->addTab(paginaPessoais(), "Dados Pessoais do Empregado/Servidor");
    paginas_->addTab(paginaAdmissao(), "Informações Admissão");
    paginas_->addTab(paginaVinculo(), "Vínculo Empregatício");
    paginas_->addTab(paginaAfastamento(), "Afastamento");
    paginas_->addTab(paginaSindical(), "Informações Sindicais");
    paginas_->addTab(paginaRemuneracoes(), "Remunerações Mensais");
    paginas_->addTab(paginaRescisao(), "Verbas Pagas na Rescisão");
    static const char* const kNomesPaginas[] = {"tsPessoais",  "tsAdmissao",     "tsVinculo", "tsAfastamento",
                                                "tsSindicais", "tsRemuneracoes", "tsRescisao"};
    // F1 in a field opens the help of its page.
    for (int i = 0; i < paginas_->count(); ++i) {
        // kNomesPaginas is indexed by tab position, so a new page needs a name added here in the
        // same place. Help contexts are consecutive from kAjudaPrimeiraPagina, the first page
        // taking that value itself.
        paginas_->widget(i)->setObjectName(kNomesPaginas[i]);
        paginas_->widget(i)->setProperty("helpContext", kAjudaPrimeiraPagina + i);
    }

    btOk_ = new QPushButton("&Ok", this);
    btOk_->setObjectName("btOk");
    btCancelar_ = new QPushButton("&Cancelar", this);
    btCancelar_->setObjectName("btCancelar");
    btExcluir_ = new QPushButton("&Excluir", this);
    btExcluir_->setObjectName("btExcluir");
    btAjuda_ = new QPushButton("&Ajuda", this);
    btAjuda_->setObjectName("btAjuda");
    // With autoDefault off, none of these buttons becomes the dialog's default when it takes
    // focus, so Return typed in a field does not press one.
    for (auto* b : {btOk_, btCancelar_, btExcluir_, btAjuda_}) b->setAutoDefault(false);
    // Clicked, the button leaves the focus in the field whose help it shows.
    btAjuda_->setFocusPolicy(Qt::NoFocus);
    connect(btOk_, &QPushButton::clicked, this, &TfmDadosEmpreg::ok);
    // Cancel goes straight to QDialog::reject; Ok and Delete go through the dialog's own ok and
    // exclui.
    connect(btCancelar_, &QPushButton::clicked, this, &TfmDadosEmpreg::reject);
    connect(btExcluir_, &QPushButton::clicked, this, &TfmDadosEmpreg::exclui);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (auto* b : {btOk_, btCancelar_, btExcluir_, btAjuda_}) botoes->addWidget(b);
    // Every page's tab in sight: the page names are long and the screen must fit in 1024 pixels, so a name
    // may be shortened on its tab and is then read whole in its tooltip. A wider screen shows them whole.
    paginas_->setUsesScrollButtons(false);
    paginas_->setElideMode(Qt::ElideRight);
    for (int i = 0; i < paginas_->count(); ++i) paginas_->setTabToolTip(i, paginas_->tabText(i));
    auto* l = new QVBoxLayout(this);
    l->addWidget(paginas_, 1);
    l->addWidget(new LinhaDeNotas(this));
    l->addLayout(botoes);
    // abasInteiras is the width that shows every tab in full: the tab bar's hint plus the layout
    // margins on both sides and 8 pixels.
    const int abasInteiras = paginas_->tabBar()->sizeHint().width() + 2 * l->contentsMargins().left() + 8;
    const QScreen* tela = QGuiApplication::primaryScreen();
    const int disponivel = tela ? tela->availableGeometry().width() - 40 : 1000;
    // The width is the full tab width when the screen allows it, but never below 1000. Tabs
    // wanting 1300 on a 1920-wide screen give 1300, since 1880 is available. On a 1024 screen,
    // min(1300, 984) is raised to 1000. Without a primary screen the width is 1000. The height is
    // fixed at 560.
    resize(std::max(1000, std::min(abasInteiras, disponivel)), 560);
    defineOrdem();
}

QWidget* TfmDadosEmpreg::paginaPessoais() {
    auto* p = new QWidget(this);
    auto* f = new QFormLayout(p);
    auto* pis = texto("dePisPasep", "CoPisPasepEmpregado", 11, "999\\.99999\\.99\\.9;0;_");
    f->addRow(rotulo("Código &PIS/PASEP", pis), pis);
    auto* nome = texto("deNomeEmpregado", "NoEmpregado", 52, {}, true);
    f->addRow(rotulo("&Nome do empregado / servidor", nome), nome);
    auto* nasc = texto("deNascimento", "DaNascimentoEmpregado", 8, "99/99/9999;0;_");
    f->addRow(rotulo("Data de Nasci&mento (dd/mm/aaaa)", nasc), nasc);
    // Each code field is kept in a member because defineOrdem and the dialog's other code reach it
    // directly rather than through edits_.
    raca_ = &codigo("deRaca", "sbRaca", "CoTipoRaca", 1, Consulta::Raca, "TB8RACA");
    f->addRow(rotulo("&Raça/Cor", raca_->edit), linha(p, {raca_->edit, raca_->botao, raca_->descricao}, false));
    // The Yes/No box sits between Raça and Tipo de Deficiência, and defineOrdem puts its radios in
    // that same place in the entry order.
    dgDeficiencia_ = simNao("dgDeficiencia", "InDeficienteFisico", "Portador de Deficiência", "Sim ", grupoDeficiencia_,
                            grDeficiencia_);
    deficiente_ = &codigo("deDeficiente", "sbDeficiente", "CoDeficienteFisico", 1, Consulta::Deficiencia, "tbDefi");
    f->addRow(dgDeficiencia_);
    f->addRow(rotulo("&Tipo de Deficiência", deficiente_->edit),
              linha(p, {deficiente_->edit, deficiente_->botao, deficiente_->descricao}, false));
    // The Sexo combo is created directly and is not bound by texto or codigo here.
    cbSexo_ = new QComboBox(this);
    cbSexo_->setObjectName("cbSexo");
    cbSexo_->addItems({"1-Masculino", "2-Feminino"});
    f->addRow(rotulo("&Sexo", cbSexo_), linha(p, {cbSexo_}));
    nacionalidade_ =
        &codigo("deNacionalidade", "sbNacionalidade", "CoNacionalidade", 2, Consulta::Nacionalidade, "TB8NACIO");
    f->addRow(rotulo("Nacionali&dade", nacionalidade_->edit),
              linha(p, {nacionalidade_->edit, nacionalidade_->botao, nacionalidade_->descricao}, false));
    auto* chegada = texto("deAnoChegada", "AnChegadaEmpregado", 4, "9999;0;_");
    f->addRow(rotulo("Ano de che&gada", chegada), chegada);
    instrucao_ = &codigo("deInstrucao", "sbInstrucao", "CoInstrucao", 2, Consulta::Instrucao, "TB8INSTR");
    f->addRow(rotulo("Grau de &instrução ", instrucao_->edit),
              linha(p, {instrucao_->edit, instrucao_->botao, instrucao_->descricao}, false));
    auto* ctps = texto("deCarteiraTrab", "NuCartTrabEmpregado", 8, "99999999;0;_");
    auto* serie = texto("deCarteiraTrabSerie", "SeCartTrabEmpregado", 5, {}, true);
    // The Série field is upper-case, so texto left it without a width; here it is capped at 7
    // places.
    larguraPara(serie, 7);
    auto* lSerie = rotulo("S&érie", serie);
    f->addRow(rotulo("Carteira de Trabal&ho Número", ctps), linha(p, {ctps, lSerie, serie}));
    auto* cpf = texto("deCPF", "CoCpfEmpregado", 11, "999\\.999\\.999\\-99;0;_");
    f->addRow(rotulo("CP&F ", cpf), cpf);
    auto* uso = texto("deUsoEmpregado", "TxUsoEmpregado", 12, {}, true);
    larguraPara(uso, 14);
    f->addRow(rotulo("Para &uso da Empresa", uso), uso);
    return p;
}

QWidget* TfmDadosEmpreg::paginaAdmissao() {
    auto* p = new QWidget(this);
    auto* f = new QFormLayout(p);
    auto* adm = texto("deAdmissao", "DaAdmissaoEmpregado", 8, "99/99/9999;0;_");
    f->addRow(rotulo("&Data (dd/mm/aaaa)", adm), adm);
    tipoAdmissao_ =
        &codigo("deTipoAdmissao", "sbTipoAdmissao", "CoTipoAdmissao", 1, Consulta::TipoAdmissao, "TB8TPADM");
    f->addRow(rotulo("&Tipo de Admissão", tipoAdmissao_->edit),
              linha(p, {tipoAdmissao_->edit, tipoAdmissao_->botao, tipoAdmissao_->descricao}, false));
    auto* g = new QGroupBox("Salário Contratual / Vencimento Básico", p);
    auto* fg = new QFormLayout(g);
    // The salary is a money field keyed into a 9-wide CaixaValor; its edit is what goes into the
    // form row.
    salario_ = valor("edSalario", "VaSalContratualEmpregado", 9);
    fg->addRow(rotulo("&Valor (R$)", salario_->edit()), salario_->edit());
    auto* horas = texto("deHoras", "HoSemanaisEmpregado", 2, "99;0;_");
    fg->addRow(rotulo("&Horas", horas), horas);
    tipoSalario_ = &codigo("deTipoSalContratual", "sbTipoSalContratual", "CoTipoSalarioContratual", 1,
                           Consulta::TipoSalario, "TB8TPSAL");
    fg->addRow(rotulo("Tipo de &Salário Contratual", tipoSalario_->edit),
               linha(p, {tipoSalario_->edit, tipoSalario_->botao, tipoSalario_->descricao}, false));
    f->addRow(g);
    auto* gc = new QGroupBox("Código Brasileiro de Ocupações (CBO) ", p);
    auto* lc = new QHBoxLayout(gc);
    // The CBO code has its own mask, so the default of nines is not used. Its description is given
    // stretch 1 in the row so it takes the spare width.
    cbo_ = &codigo("deCBO", "sbCBO", "CoCbo", 6, Consulta::Cbo, "TB8CBO", "a999-99;0;_");
    lc->addWidget(rotulo("C&BO", cbo_->edit));
    lc->addWidget(cbo_->edit);
    lc->addWidget(cbo_->botao);
    lc->addWidget(cbo_->descricao, 1);
    f->addRow(gc);
    return p;
}

QWidget* TfmDadosEmpreg::paginaVinculo() {
    auto* p = new QWidget(this);
    auto* f = new QFormLayout(p);
    vinculo_ = &codigo("deVinculo", "sbVinculo", "CoVinculo", 2, Consulta::Vinculo, "TB8VINC");
    f->addRow(rotulo("&Vínculo", vinculo_->edit),
              linha(p, {vinculo_->edit, vinculo_->botao, vinculo_->descricao}, false));
    dgAlvara_ = simNao("dgAlvara", "InAlvaraEmpregado", "Alvará", "Sim", grupoAlvara_, grAlvara_);
    f->addRow(dgAlvara_);
    auto* g = new QGroupBox("Desligamento/Movimentação/Aposentadoria", p);
    auto* fg = new QFormLayout(g);
    causa_ = &codigo("deCodDeslig", "sbCodDeslig", "CoCausaDesligamento", 2, Consulta::Desligamento, "TB8DESL");
    fg->addRow(rotulo("Có&digo", causa_->edit), linha(p, {causa_->edit, causa_->botao, causa_->descricao}, false));
    // Only day and month are keyed here, through the "99/99/" mask. The year sits beside them in
    // deAnoDeslig_, which is read-only and takes no focus.
    auto* data = texto("deDataDeslig", "DaDesligamentoEmpregado", 4, "99/99/;0;_");
    deAnoDeslig_ = new QLineEdit(this);
    deAnoDeslig_->setObjectName("deAnoDeslig");
    tevora::ui::SoLeitura(deAnoDeslig_);
    deAnoDeslig_->setFocusPolicy(Qt::NoFocus);
    larguraPara(deAnoDeslig_, 5);
    fg->addRow(rotulo("D&ia/Mês/Ano", data), linha(p, {data, deAnoDeslig_}));
    aviso_ = valor("edAvisoPrevio", "VaAvisoPrevioEmpregado", 9);
    fg->addRow(rotulo("Aviso &Prévio Indenizado (R$)", aviso_->edit()), aviso_->edit());
    f->addRow(g);
    auto* gm = new QGroupBox("Local de Trabalho", p);
    auto* lm = new QHBoxLayout(gm);
    municipio_ = &codigo("deMunicipioTrabalho", "sbMunicipioTrabalho", "CoMunicipioTrabalho", 7, Consulta::Municipio,
                         "TB8MUNIC", "99-99999;0;_");
    // deNomeMunicipio_ is just another name for the municipality code field's description box, not
    // a separate widget.
    deNomeMunicipio_ = municipio_->descricao;
    // The UF box is read-only and unfocusable, like the description, so Tab skips it.
    deUfTrabalho_ = new QLineEdit(this);
    deUfTrabalho_->setObjectName("deUfTrabalho");
    tevora::ui::SoLeitura(deUfTrabalho_);
    deUfTrabalho_->setFocusPolicy(Qt::NoFocus);
    larguraPara(deUfTrabalho_, 3);
    lm->addWidget(rotulo("&Município", municipio_->edit));
    lm->addWidget(municipio_->edit);
    lm->addWidget(municipio_->botao);
    lm->addWidget(deNomeMunicipio_, 1);
    lm->addWidget(new QLabel("UF", this));
    lm->addWidget(deUfTrabalho_);
    f->addRow(gm);
    return p;
}

QWidget* TfmDadosEmpreg::paginaAfastamento() {
    // These five arrays are parallel and indexed by the same i, one entry per absence period.
    // Object names come from kSufixo: i = 0 gives "deMotivoPrimAfas" and "deInicioPrimAfas", which
    // are the names defineOrdem looks up.
    static const char* const kTitulos[] = {"Primeiro Afastamento", "Segundo Afastamento", "Terceiro Afastamento"};
    static const char* const kMotivo[] = {"CoMotivoPrimAfas", "CoMotivoSeguAfas", "CoMotivoTercAfas"};
    static const char* const kInicio[] = {"DaInicioprimeiroAfas", "DaInicioSegundoAfas", "DaInicioTerceiroAfas"};
    static const char* const kFinal[] = {"DaFinalPrimeiroAfas", "DaFinalSegundoAfas", "DaFinalTerceiroAfas"};
    static const char* const kSufixo[] = {"Prim", "Segu", "Terc"};
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    for (int i = 0; i < 3; ++i) {
        const QString s = kSufixo[i];
        auto* g = new QGroupBox(kTitulos[i], p);
        auto* fg = new QFormLayout(g);
        motivos_[i] =
            &codigo("deMotivo" + s + "Afas", "sbMotivo" + s + "Afas", kMotivo[i], 2, Consulta::Afastamento, "TB8AFAST");
        // The mnemonics are the digits: Alt+1, Alt+2 and Alt+3 reach the three reason fields.
        fg->addRow(rotulo(QString("&%1 Motivo").arg(i + 1), motivos_[i]->edit),
                   linha(p, {motivos_[i]->edit, motivos_[i]->botao, motivos_[i]->descricao}, false));
        auto* ini = texto("deInicio" + s + "Afas", kInicio[i], 4, "99/99;0;_");
        auto* fim = texto("deFinal" + s + "Afas", kFinal[i], 4, "99/99;0;_");
        // The end-date label is a buddy placed inside the row, so the end field still gets its own
        // accessible name.
        fg->addRow(rotulo("Data Inicio (dd/mm)", ini), linha(p, {ini, rotulo("Data Final (dd/mm)", fim), fim}));
        l->addWidget(g);
    }
    auto* dias = texto("deDiasAfas", "QtDiasAfas", 3, "999;0;_");
    auto* fd = new QFormLayout;
    fd->addRow(rotulo("Total de &Dias", dias), dias);
    l->addLayout(fd);
    l->addStretch();
    return p;
}

QWidget* TfmDadosEmpreg::paginaSindical() {
    // kCnpj, kValor, kNomeCnpj, kNomeValor and kRotulos are parallel arrays of five, indexed by
    // the same i in the loop below.
    static const char* const kCnpj[] = {"CoCNPJSindical", "CoCNPJPrimAssociativa", "CoCNPJSegAssociativa",
                                        "CoCNPJAssistencial", "CoCNPJConfederativa"};
    static const char* const kValor[] = {"VaGlobalSindical", "VaGlobalPrimAssociativa", "VaGlobalSegAssociativa",
                                         "VaGlobalAssistencial", "VaGlobalConfederativa"};
    static const char* const kNomeCnpj[] = {"deCNPJSindical", "deCNPJPrimAssociativa", "deCNPJSegAssociativa",
                                            "deCNPJAssistencial", "deCNPJConfederativa"};
    static const char* const kNomeValor[] = {"edValorSindical", "edValorPrimAssociativa", "edValorSegAssociativa",
                                             "edValorAssistencial", "edValorConfederativa"};
    static const char* const kRotulos[] = {"Contribuição &Sindical", "&1ª Contribuição Associativa",
                                           "&2ª Contribuição Associativa", "Contribuição Ass&istencial",
                                           "Contribuição Con&federativa"};
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* g = new QGroupBox("Informações Sindicais Laborais", p);
    auto* grade = new QGridLayout(g);
    grade->addWidget(new QLabel("CNPJ", g), 0, 1);
    grade->addWidget(new QLabel("Valor (R$)", g), 0, 2);
    dbrSindicalizado_ = simNao("dbrSindicalizado", "InSindicalizadoVinculo", "Empregado é filiado a sindicato?", "Sim",
                               grupoSindicalizado_, grSindicalizado_);
    // Row 0 holds the column headers. The union dues take row 1, the Yes/No box row 2, and the
    // other four contributions rows 3 to 6.
    int linhaGrade = 1;
    for (int i = 0; i < 5; ++i) {
        cnpjs_[i] = texto(kNomeCnpj[i], kCnpj[i], 14, "99\\.999\\.999\\/9999\\-99;0;_");
        // The whole masked number, "44.555.666/0001-81", and the frame around it.
        cnpjs_[i]->setMinimumWidth(cnpjs_[i]->fontMetrics().horizontalAdvance("99.999.999/9999-999") + 16);
        sindicais_[i] = valor(kNomeValor[i], kValor[i], 8);
        grade->addWidget(rotulo(kRotulos[i], cnpjs_[i]), linhaGrade, 0);
        grade->addWidget(cnpjs_[i], linhaGrade, 1);
        grade->addWidget(sindicais_[i]->edit(), linhaGrade, 2);
        // rotulo named only the CNPJ field, so the value field gets the label plus " - Valor",
        // such as "Contribuição Sindical - Valor".
        sindicais_[i]->edit()->setAccessibleName(QString(kRotulos[i]).remove('&') + " - Valor");
        ++linhaGrade;
        // The membership question is inserted right after the union dues and spans the label, CNPJ
        // and value columns.
        if (i == 0) grade->addWidget(dbrSindicalizado_, linhaGrade++, 0, 1, 3);
    }
    // The empty column 3 absorbs extra width, keeping the three used columns packed on the left.
    grade->setColumnStretch(3, 1);
    l->addWidget(g);
    l->addStretch();
    return p;
}

QWidget* TfmDadosEmpreg::paginaRemuneracoes() {
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* g = new QGroupBox("Remunerações Mensais e Horas Extras Mensais", p);
    auto* grade = new QGridLayout(g);
    // There are two blocks of three columns, one block for January to June and one for July to
    // December. Each block has a label, a value column and an overtime column.
    for (int col = 0; col < 2; ++col) {
        grade->addWidget(new QLabel("Valor (R$)", g), 0, col * 3 + 1);
        grade->addWidget(new QLabel("Hora\nExtra", g), 0, col * 3 + 2);
    }
    for (int m = 0; m < 12; ++m) {
        // The unaccented month names build object and column names ("edMarco",
        // "VaMarcoEmpregado"). The accented kMeses provide the visible labels and accessible
        // names.
        const QString mes = kMesesColuna[m];
        mensais_[m] = valor("ed" + mes, ("Va" + mes + "Empregado").toStdString(), 9);
        horas_[m] = texto("deHoras" + mes, ("HoTrabalhadas" + mes).toStdString(), 3, "999;0;_");
        horas_[m]->setAccessibleName(QString("Hora Extra - ") + kMeses[m]);
        // m % 6 picks the row and m / 6 picks the block. Agosto, m = 7, lands in row 2 at column
        // 3.
        const int linhaGrade = 1 + m % 6, col = (m / 6) * 3;
        grade->addWidget(rotulo(kMeses[m], mensais_[m]->edit()), linhaGrade, col);
        grade->addWidget(mensais_[m]->edit(), linhaGrade, col + 1);
        grade->addWidget(horas_[m], linhaGrade, col + 2);
    }
    grade->setColumnStretch(6, 1);
    l->addWidget(g);
    auto* g13 = new QGroupBox("13 salário ", p);
    auto* grade13 = new QGridLayout(g13);
    grade13->addWidget(new QLabel("Mês", g13), 0, 1);
    grade13->addWidget(new QLabel("Valor (R$)", g13), 0, 3);
    auto* mesAd = texto("deMesAdiantamento", "Me13AdiantamentoEmpregado", 2, "99;0;_");
    adiantamento_ = valor("edAdiantamento", "Va13AdiantamentoEmpregado", 9);
    // The two month labels are created empty here; column 2 keeps at least 90 pixels for them so
    // the value column does not move.
    lbMesAdiantamento_ = new QLabel(g13);
    lbMesAdiantamento_->setObjectName("lbMesAdiantamento");
    auto* mesFim = texto("deMesParcelaFinal", "Me13ParcelaFinalEmpregado", 2, "99;0;_");
    parcelaFinal_ = valor("edParcelaFinal", "Va13ParcelaFinalEmpregado", 9);
    lbMesParcelaFinal_ = new QLabel(g13);
    lbMesParcelaFinal_->setObjectName("lbMesParcelaFinal");
    grade13->addWidget(rotulo("A&diantamento ", mesAd), 1, 0);
    grade13->addWidget(mesAd, 1, 1);
    grade13->addWidget(lbMesAdiantamento_, 1, 2);
    grade13->addWidget(adiantamento_->edit(), 1, 3);
    grade13->addWidget(rotulo("Parcela &Final ", mesFim), 2, 0);
    grade13->addWidget(mesFim, 2, 1);
    grade13->addWidget(lbMesParcelaFinal_, 2, 2);
    grade13->addWidget(parcelaFinal_->edit(), 2, 3);
    adiantamento_->edit()->setAccessibleName("Adiantamento - Valor");
    parcelaFinal_->edit()->setAccessibleName("Parcela Final - Valor");
    grade13->setColumnMinimumWidth(2, 90);
    grade13->setColumnStretch(4, 1);
    l->addWidget(g13);
    l->addStretch();
    return p;
}

QWidget* TfmDadosEmpreg::paginaRescisao() {
    static const char* const kNome[] = {"deValorGlobalFerias", "deValorGlobalMultas", "deValorGlobalBcoHoras",
                                        "deValorGlobalDissidio", "deValorGlobalGratificacoes"};
    static const char* const kColuna[] = {"VaGlobalFerias", "VaGlobalMultas", "VaGlobalBcoHoras", "VaGlobalDissidio",
                                          "VaGlobalGratificacoes"};
    static const char* const kRotulo[] = {"Férias &Indenizadas", "&Multas Rescisórias do FGTS", "&Banco de Horas",
                                          "&Reajuste Coletivo", "&Gratificações"};
    static const char* const kMesesNome[] = {"deCompetenciaHoras", "deCompetenciaDissidio",
                                             "deCompetenciaGratificacoes"};
    static const char* const kMesesCol[] = {"QtCompBcoHoras", "QtCompDissidio", "QtCompGratificacoes"};
    // This page is the flat group box itself, kept in rescisao_, and not a plain widget holding
    // one.
    rescisao_ = new QGroupBox(this);
    rescisao_->setObjectName("gbRescisao");
    rescisao_->setFlat(true);
    auto* grade = new QGridLayout(rescisao_);
    grade->addWidget(new QLabel("VALOR TOTAL ( R$)", rescisao_), 0, 1);
    grade->addWidget(new QLabel("QTDE DE MESES", rescisao_), 0, 2);
    for (int i = 0; i < 5; ++i) {
        verbas_[i] = valor(kNome[i], kColuna[i], 8);
        grade->addWidget(rotulo(kRotulo[i], verbas_[i]->edit()), i + 1, 0);
        grade->addWidget(verbas_[i]->edit(), i + 1, 1);
        // Only the last three amounts, Banco de Horas, Reajuste Coletivo and Gratificações, have a
        // month count. competencias_ is indexed by i - 2, from 0 to 2.
        if (i >= 2) {
            competencias_[i - 2] = texto(kMesesNome[i - 2], kMesesCol[i - 2], 2, "99;0;_");
            competencias_[i - 2]->setAccessibleName(QString(kRotulo[i]).remove('&') + " - Qtde de meses");
            grade->addWidget(competencias_[i - 2], i + 1, 2);
        }
    }
    grade->setColumnStretch(3, 1);
    // Rows 0 to 5 are used; the stretch on row 6 keeps them at the top of the page.
    grade->setRowStretch(6, 1);
    return rescisao_;
}

void TfmDadosEmpreg::defineOrdem() {
    std::vector<QWidget*> ordem;
    // e looks up a field by the name given to texto. QHash::value returns null for an unknown
    // name, so every name here must match exactly.
    auto e = [this](const char* n) { return static_cast<QWidget*>(edits_.value(n)); };
    auto add = [&ordem](std::initializer_list<QWidget*> ws) { ordem.insert(ordem.end(), ws); };
    // The order follows the pages and, within each page, the layout. Radio groups enter at the
    // place of their box, and the buttons close the chain.
    add({e("dePisPasep"), e("deNomeEmpregado"), e("deNascimento"), raca_->edit});
    for (auto* b : grupoDeficiencia_.buttons()) ordem.push_back(b);
    add({deficiente_->edit, cbSexo_, nacionalidade_->edit, e("deAnoChegada"), instrucao_->edit, e("deCarteiraTrab"),
         e("deCarteiraTrabSerie"), e("deCPF"), e("deUsoEmpregado")});
    add({e("deAdmissao"), tipoAdmissao_->edit, salario_->edit(), e("deHoras"), tipoSalario_->edit, cbo_->edit});
    ordem.push_back(vinculo_->edit);
    for (auto* b : grupoAlvara_.buttons()) ordem.push_back(b);
    add({causa_->edit, e("deDataDeslig"), aviso_->edit(), municipio_->edit});
    for (int i = 0; i < 3; ++i)
        add({motivos_[i]->edit,
             e(i == 0   ? "deInicioPrimAfas"
               : i == 1 ? "deInicioSeguAfas"
                        : "deInicioTercAfas"),
             e(i == 0   ? "deFinalPrimAfas"
               : i == 1 ? "deFinalSeguAfas"
                        : "deFinalTercAfas")});
    ordem.push_back(e("deDiasAfas"));
    add({cnpjs_[0], sindicais_[0]->edit()});
    for (auto* b : grupoSindicalizado_.buttons()) ordem.push_back(b);
    for (int i = 1; i < 5; ++i) add({cnpjs_[i], sindicais_[i]->edit()});
    // Months are ordered value then overtime, January to December, so Tab walks across each row
    // rather than down the value columns.
    for (int m = 0; m < 12; ++m) add({mensais_[m]->edit(), horas_[m]});
    add({e("deMesAdiantamento"), adiantamento_->edit(), e("deMesParcelaFinal"), parcelaFinal_->edit()});
    for (int i = 0; i < 5; ++i) {
        ordem.push_back(verbas_[i]->edit());
        if (i >= 2) ordem.push_back(competencias_[i - 2]);
    }
    add({btOk_, btCancelar_, btExcluir_, btAjuda_});
    // setTabOrder links each pair of neighbours, so the chain runs from dePisPasep to btAjuda_.
    for (size_t i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);
    // Going forward from the last field of a page opens the next page (a hidden page's fields take no focus).
    for (size_t i = 1; i < ordem.size(); ++i) {
        // Only pairs that pagina resolves to two different pages are recorded, such as
        // deUsoEmpregado followed by deAdmissao. A pair where either lookup gives null, as with
        // the buttons, is skipped.
        QWidget *de = pagina(ordem[i - 1]), *para = pagina(ordem[i]);
        if (!de || !para || de == para) continue;
        saltos_.insert(ordem[i - 1], ordem[i]);
        // The filter goes on the widget before the crossing; saltos_ maps it to the first field of
        // the next page.
        ordem[i - 1]->installEventFilter(this);
    }
}

bool TfmDadosEmpreg::eventFilter(QObject* alvo, QEvent* evento) {
    // Only a plain Tab is handled; with any modifier held, the normal focus handling applies.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Tab &&
        static_cast<QKeyEvent*>(evento)->modifiers() == Qt::NoModifier) {
        QWidget* proximo = saltos_.value(alvo);
        // The target's page is made current before focusing, because fields on a hidden page take
        // no focus. The event is consumed so Qt does not also move the focus. A disabled target,
        // or a widget with no recorded jump, falls through to QDialog's handling.
        if (proximo && proximo->isEnabled()) {
            paginas_->setCurrentWidget(pagina(proximo));
            proximo->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

} // namespace tevora::ui
