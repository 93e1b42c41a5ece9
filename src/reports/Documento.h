#pragma once
// A report as data: a title block, then a stream of blocks that the renderers lay out on pages.
// A block is never split across pages; a table's headings are repeated on every page it reaches.
// The blocks come from a source that can be read again from the start, so a renderer can count
// the pages first ("Página N de M") without the whole report held in memory.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tevora::relatorios {

enum class Alinhamento { Esquerda, Direita, Centro };
enum class Orientacao { Retrato, Paisagem };

// A column of a table: its heading, its share of the page width (in characters of the body font)
// and how its values line up.
struct ColunaTabela {
    std::string titulo;
    int largura = 10;
    Alinhamento alinhamento = Alinhamento::Esquerda;
};

// A labelled value of a form; `largura` is its share of a line of `kGradeCampos` shares.
struct Celula {
    std::string rotulo;
    std::string valor;
    int largura = 1;
};

inline constexpr int kGradeCampos = 12;

enum class TipoElemento {
    Titulo, // a section heading (a bar across the page)
    Campos, // one line of labelled values
    Linha,  // one row of the current table
    Texto,  // a paragraph, wrapped to the page width
    Espaco, // half a line of space
};

struct Elemento {
    TipoElemento tipo = TipoElemento::Texto;
    std::string texto;                // Titulo, Texto
    std::vector<Celula> celulas;      // Campos
    std::vector<std::string> valores; // Linha: one value per column of the current table
    bool destaque = false;            // Texto, Linha: bold
};

enum class TipoBloco {
    Conteudo,     // elements kept together on one page
    InicioTabela, // the columns of the rows that follow; their headings open every page
    FimTabela,
    Contexto, // a line shown under the title block of this page and the next ones
    Quebra,   // the next block starts a new page
};

struct Bloco {
    TipoBloco tipo = TipoBloco::Conteudo;
    std::vector<Elemento> elementos;   // Conteudo
    std::vector<ColunaTabela> colunas; // InicioTabela
    std::string contexto;              // Contexto

    static Bloco titulo(std::string texto);
    static Bloco campos(std::vector<Celula> celulas);
    static Bloco linha(std::vector<std::string> valores, bool destaque = false);
    static Bloco texto(std::string texto, bool destaque = false);
    static Bloco tabela(std::vector<ColunaTabela> colunas);
    static Bloco fimTabela();
    static Bloco contextoDePagina(std::string texto);
    static Bloco quebra();

    Bloco& mais(Elemento e);
    Bloco& maisCampos(std::vector<Celula> celulas);
    Bloco& maisTitulo(std::string texto);
    Bloco& maisTexto(std::string texto, bool destaque = false);
    Bloco& maisEspaco();
};

// Blocks in order; `reinicia` goes back to the first.
class FonteBlocos {
public:
    virtual ~FonteBlocos() = default;
    virtual void reinicia() = 0;
    virtual bool proximo(Bloco& bloco) = 0;
};

// A source over blocks already built (small reports).
class ListaBlocos : public FonteBlocos {
public:
    ListaBlocos() = default;
    explicit ListaBlocos(std::vector<Bloco> blocos) : blocos_(std::move(blocos)) {}
    void reinicia() override { i_ = 0; }
    bool proximo(Bloco& bloco) override;
    void poe(Bloco b) { blocos_.push_back(std::move(b)); }
    std::vector<Bloco>& blocos() { return blocos_; }

private:
    std::vector<Bloco> blocos_;
    size_t i_ = 0;
};

// A source that builds its blocks as it goes: `gera` fills a few blocks at a time into the
// queue it is given and returns false when nothing is left; `inicio` starts it over.
class FonteGerada : public FonteBlocos {
public:
    using Inicio = std::function<void()>;
    using Gera = std::function<bool(std::vector<Bloco>&)>;
    FonteGerada(Inicio inicio, Gera gera) : inicio_(std::move(inicio)), gera_(std::move(gera)) {}
    void reinicia() override;
    bool proximo(Bloco& bloco) override;

private:
    Inicio inicio_;
    Gera gera_;
    std::vector<Bloco> fila_;
    size_t i_ = 0;
    bool fim_ = false;
};

struct Documento {
    std::string nome;                   // the catalogue's name: "rptErros", "RelatorioCompleto"
    std::string titulo;                 // first line of the title block
    std::vector<std::string> subtitulo; // further lines: base year, version, parameters
    Orientacao orientacao = Orientacao::Retrato;
    std::shared_ptr<FonteBlocos> fonte;
};

} // namespace tevora::relatorios
