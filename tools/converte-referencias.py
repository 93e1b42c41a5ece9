#!/usr/bin/env python3
"""Rebuilds the converted reference tables of data/ from the public sources, then checks every
CSV of data/ against the table definitions of the store.

    tools/converte-referencias.py [PASTA_REFDATA] [--dados PASTA_DADOS] [--so-verifica]

PASTA_REFDATA defaults to ../shared/refdata beside the repository. The tables converted here
are TB8MUNIC, TBUF, TBUFCEP, TB8FXCEP, TB8CBO, TB8CNAE and TB8NATJU; the small code tables and
the message catalogue are written by hand in data/ and are only checked. The check reads the
column names and widths from src/store/Definicoes.cpp, so a width that changes there is
enforced here without a second list to keep in step.

Standard library only.
"""

import argparse
import csv
import json
import re
import sys
import unicodedata
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent

# A name in TB8MUNIC is compared, character by character, with what the user keys into a field
# of 30 characters (NoMunicEstabelecimento, NoMunicipioRespArquivo, positions 177-206 of the
# file). The few longer official names get the short form a user would key.
ABREVIACOES_MUNICIPIO = {
    "VILA BELA DA SANTISSIMA TRINDADE": "VILA BELA DA SS TRINDADE",
    "SAO FRANCISCO DE ASSIS DO PIAUI": "S FRANCISCO DE ASSIS DO PIAUI",
}
LARGURA_NOME_DIGITADO = 30

# Legal natures of the 2009 table (CONCLA 2009.1) that the current Receita Federal list no longer
# carries: fund of public law (split into 1287-1333 later) and the two kinds of natural person
# that hold a CEI.
NATUREZAS_2009_AUSENTES = {
    "1201": "Fundo Público",
    "4022": "Segurado Especial",
    "4081": "Contribuinte Individual",
}
# "não informada" placeholders of the Receita list; an establishment must declare a real one.
NATUREZAS_DESCARTADAS = {"0000", "8885"}
GRUPOS_NATUREZA = {
    "1": "ADMINISTRAÇÃO PÚBLICA",
    "2": "ENTIDADES EMPRESARIAIS",
    "3": "ENTIDADES SEM FINS LUCRATIVOS",
    "4": "PESSOAS FÍSICAS",
    "5": "ORGANIZAÇÕES INTERNACIONAIS E OUTRAS INSTITUIÇÕES EXTRATERRITORIAIS",
}

# Occupation flags (see README.md, "Reference data").
SUBGRUPOS_NIVEL_SUPERIOR = {"20", "21", "22", "23", "24", "25"}
GRANDES_GRUPOS_LETRADOS = {"1", "2", "3", "4"}
SUBGRUPOS_SEM_EXIGENCIA_LEITURA = {"26", "37"}

# Tables the store does not define yet; their files are checked with these columns.
TABELAS_PROPOSTAS = {
    "TB8RAIZ": ([("CoRaizCnpj", 8), ("NoInicioRazao", 15)], ["CoRaizCnpj"]),
    "TB8PISNM": ([("CoPisPasep", 11), ("NoEmpregado", 52)], ["CoPisPasep"]),
}


class Falha(Exception):
    pass


# ---------------------------------------------------------------- table definitions


def le_definicoes(arquivo):
    """{table: (columns [(name, width or 'L')], key [names])} from Definicoes.cpp."""
    texto = arquivo.read_text(encoding="utf-8")
    defs = {}
    padrao = re.compile(
        r'(referencia|tabela)\(\s*"(\w+)",\s*"[^"]*",\s*"([^"]*)"\s*(?:,\s*"([^"]*)"\s*\)|,\s*\{\s*principal\("([^"]*)"\))?'
    )
    for tipo, nome, colunas, chave_ref, chave_tab in padrao.findall(texto):
        cols = []
        for item in colunas.split(","):
            item = item.strip()
            if not item:
                continue
            c, w = item.split(":")
            cols.append((c.strip(), "L" if w.strip() == "L" else int(w)))
        chave = (chave_ref or chave_tab or "").split(";") if (chave_ref or chave_tab) else []
        defs[nome] = (cols, [k for k in chave if k])
    for nome, (cols, chave) in TABELAS_PROPOSTAS.items():
        defs.setdefault(nome, (cols, chave))
    if "TB8MSG" not in defs or "TBUF" not in defs:
        raise Falha(f"{arquivo}: definições das tabelas não encontradas")
    return defs


# ---------------------------------------------------------------- helpers


def sem_acento(texto):
    decomposto = unicodedata.normalize("NFD", texto)
    return "".join(c for c in decomposto if not unicodedata.combining(c))


def nome_digitavel(texto):
    """Upper case, no accents, no apostrophe (which a typed name may not hold), single blanks."""
    t = sem_acento(texto).upper().replace("'", " ")
    t = re.sub(r" +", " ", t).strip()
    t = ABREVIACOES_MUNICIPIO.get(t, t)
    if len(t) > LARGURA_NOME_DIGITADO:
        raise Falha(f'nome de município com mais de {LARGURA_NOME_DIGITADO} caracteres: "{t}"')
    if any(not (32 <= ord(c) <= 126) or c in "\"'" for c in t):
        raise Falha(f'nome de município com caractere que não se digita: "{t}"')
    return t


def faixas_cep(texto):
    """'[75345-000 75349-999]; [...]' -> [('75345', '75349'), ...] (first five digits)."""
    faixas = re.findall(r"\[(\d{5})-\d{3} (\d{5})-\d{3}\]", texto)
    if not faixas or re.sub(r"\[\d{5}-\d{3} \d{5}-\d{3}\]|[;\s]", "", texto):
        raise Falha(f"faixa de CEP ilegível: {texto!r}")
    return faixas


def le_csv(caminho, **kw):
    with open(caminho, encoding="utf-8-sig", newline="") as f:
        return list(csv.DictReader(f, **kw))


def le_pipe(caminho):
    linhas = []
    for linha in caminho.read_text(encoding="utf-8").splitlines():
        if not linha.strip():
            continue
        codigo, titulo = linha.split("|", 1)
        linhas.append((codigo.strip(), titulo.rstrip("|").strip()))
    return linhas


def grava(dados, tabela, cabecalho, linhas):
    caminho = dados / f"{tabela}.csv"
    with open(caminho, "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
        w.writerow(cabecalho)
        w.writerows(linhas)
    return len(linhas)


# ---------------------------------------------------------------- conversions


def estados(refdata):
    """[(CoUf, SgUf, NoUf, [(ini, fim), ...])] of the 27 current units."""
    r = []
    for linha in le_csv(refdata / "br-state-codes.csv"):
        if not linha["idIBGE"]:
            continue  # historical units
        r.append((linha["idIBGE"], linha["subdivision"], linha["name"], faixas_cep(linha["postalCode_ranges"])))
    r.sort()
    if len(r) != 27:
        raise Falha(f"esperadas 27 UF, lidas {len(r)}")
    return r


def converte_uf(refdata, dados):
    ufs = estados(refdata)
    n_uf = grava(dados, "TBUF", ["CoUf", "SgUf", "NoUf"], [(c, s, n) for c, s, n, _ in ufs])
    faixas = []
    for c, _, _, fx in ufs:
        for i, (ini, fim) in enumerate(sorted(fx), start=1):
            faixas.append((c, str(i), ini, fim))
    n_fx = grava(dados, "TBUFCEP", ["CoUf", "IdUf", "CoCepInicial", "CoCepFinal"], faixas)
    return ufs, {"TBUF": n_uf, "TBUFCEP": n_fx}


def converte_municipios(refdata, dados, ufs):
    municipios = le_csv(refdata / "municipios_ibge_2009.csv")
    ceps = {}
    for linha in le_csv(refdata / "br-city-codes.csv"):
        ceps[linha["idIBGE"]] = faixas_cep(linha["postalCode_ranges"])
    linhas, faixas = [], []
    # Group rows: the municipality lookup lists the municipalities under their state.
    for c, _, nome, _ in ufs:
        linhas.append((c, sem_acento(nome).upper(), "", ""))
    for m in municipios:
        codigo = m["codigo_municipio"]
        if not re.fullmatch(r"\d{7}", codigo):
            raise Falha(f"código de município inválido: {codigo}")
        fx = ceps.get(codigo)
        if not fx:
            raise Falha(f"município {codigo} sem faixa de CEP")
        if len(fx) > 2:
            raise Falha(f"município {codigo} com mais de duas faixas de CEP")
        # One CEP prefix of its own: the municipality is judged by CoCep alone.
        unico = len(fx) == 1 and fx[0][0] == fx[0][1]
        linhas.append((codigo, nome_digitavel(m["nome_municipio"]), fx[0][0], "0" if unico else "1"))
        segunda = fx[1] if len(fx) > 1 else ("", "")
        faixas.append((codigo, fx[0][0], fx[0][1], segunda[0], segunda[1]))
    if len(municipios) != 5565:
        raise Falha(f"esperados 5.565 municípios, lidos {len(municipios)}")
    linhas.sort()
    n_m = grava(dados, "TB8MUNIC", ["CoMunicipio", "NoMunicipio", "CoCep", "InFaixa"], linhas)
    n_f = grava(
        dados,
        "TB8FXCEP",
        ["CoMunicipio", "CoCep1Inicial", "CoCep1Final", "CoCep2Inicial", "CoCep2Final"],
        sorted(faixas),
    )
    return {"TB8MUNIC": n_m, "TB8FXCEP": n_f}


def flags_cbo(codigo):
    """(InCriticaAna, InCriticaCbo) of a 6-digit occupation."""
    superior = codigo[:2] in SUBGRUPOS_NIVEL_SUPERIOR
    letrado = superior or (codigo[0] in GRANDES_GRUPOS_LETRADOS and codigo[:2] not in SUBGRUPOS_SEM_EXIGENCIA_LEITURA)
    return ("1" if letrado else "0", "1" if superior else "0")


def converte_cbo(refdata, dados):
    linhas = []
    for arquivo, largura in (
        ("cbo2002_nivel2_subgrupo_principal.txt", 2),
        ("cbo2002_nivel3_subgrupo.txt", 3),
        ("cbo2002_nivel4_familia.txt", 4),
        ("cbo2002_nivel5_ocupacao.txt", 6),
    ):
        for codigo, titulo in le_pipe(refdata / arquivo):
            if len(codigo) != largura or not codigo.isdigit():
                raise Falha(f"{arquivo}: código inválido {codigo!r}")
            ana, cbo = flags_cbo(codigo) if largura == 6 else ("0", "0")
            linhas.append((codigo, titulo, ana, cbo))
    linhas.sort()
    n = grava(dados, "TB8CBO", ["CoCbo", "NoCbo", "InCriticaAna", "InCriticaCbo"], linhas)
    return {"TB8CBO": n}


def converte_cnae(refdata, dados):
    divisoes = {d["divisao"]: d["descricao"] for d in le_csv(refdata / "cnae_divisoes.csv")}
    linhas = []
    usadas = set()
    for s in le_csv(refdata / "cnae20_subclasses.csv"):
        codigo = re.sub(r"[-/]", "", s["Subclasse"])
        if not re.fullmatch(r"\d{7}", codigo):
            raise Falha(f"subclasse CNAE inválida: {s['Subclasse']}")
        linhas.append((codigo, s["Denominação"].strip()))
        usadas.add(codigo[:2])
    if len(linhas) != 1301:
        raise Falha(f"esperadas 1.301 subclasses CNAE 2.0, lidas {len(linhas)}")
    for d in sorted(usadas):
        if d not in divisoes:
            raise Falha(f"divisão CNAE {d} sem descrição")
        linhas.append((d, divisoes[d]))
    linhas.sort()
    return {"TB8CNAE": grava(dados, "TB8CNAE", ["CoCnae", "NoCnae"], linhas)}


def converte_naturezas(refdata, dados):
    naturezas = {}
    with open(refdata / "rfb_naturezas_juridicas.csv", encoding="utf-8", newline="") as f:
        for codigo, descricao in csv.reader(f, delimiter=";"):
            if codigo not in NATUREZAS_DESCARTADAS:
                naturezas[codigo] = descricao.strip()
    for codigo, descricao in NATUREZAS_2009_AUSENTES.items():
        naturezas.setdefault(codigo, descricao)
    naturezas.update(GRUPOS_NATUREZA)
    linhas = sorted(naturezas.items())
    return {"TB8NATJU": grava(dados, "TB8NATJU", ["CoNaturezaJuridica", "NoNaturezaJuridica"], linhas)}


# ---------------------------------------------------------------- check of data/


def verifica(dados, defs):
    """Checks every CSV of data/; returns {table: rows} or raises Falha listing the faults."""
    faltas, contagens = [], {}
    por_nome = {n.lower(): n for n in defs}
    for caminho in sorted(dados.glob("*.csv")):
        tabela = por_nome.get(caminho.stem.lower())
        if tabela is None:
            faltas.append(f"{caminho.name}: tabela desconhecida")
            continue
        if tabela != caminho.stem:
            faltas.append(f"{caminho.name}: o nome do arquivo deve ser {tabela}.csv")
        colunas, chave = defs[tabela]
        with open(caminho, encoding="utf-8", newline="") as f:
            registros = list(csv.reader(f))
        if not registros:
            faltas.append(f"{caminho.name}: sem cabeçalho")
            continue
        cabecalho = registros[0]
        esperado = [c for c, _ in colunas[: len(cabecalho)]]
        if cabecalho != esperado:
            faltas.append(f"{caminho.name}: cabeçalho {cabecalho} difere de {esperado}")
            continue
        larguras = [w for _, w in colunas[: len(cabecalho)]]
        minusculas = [c.lower() for c in cabecalho]
        posicao_chave = [minusculas.index(k.lower()) for k in chave if k.lower() in minusculas]
        if len(posicao_chave) != len(chave):
            faltas.append(f"{caminho.name}: falta coluna da chave {chave}")
        vistas = {}
        for n, campos in enumerate(registros[1:], start=2):
            if len(campos) != len(cabecalho):
                faltas.append(f"{caminho.name}:{n}: {len(campos)} campos em vez de {len(cabecalho)}")
                continue
            for nome, largura, valor in zip(cabecalho, larguras, campos):
                if largura == "L":
                    if valor not in ("", "0", "1"):
                        faltas.append(f"{caminho.name}:{n}: {nome} lógico com {valor!r}")
                elif len(valor) > largura:
                    faltas.append(f"{caminho.name}:{n}: {nome} com {len(valor)} caracteres (máximo {largura})")
                if valor != valor.strip():
                    faltas.append(f"{caminho.name}:{n}: {nome} com brancos nas pontas")
            if posicao_chave:
                k = tuple(campos[p] for p in posicao_chave)
                if k in vistas:
                    faltas.append(f"{caminho.name}:{n}: chave {k} repetida (linha {vistas[k]})")
                vistas[k] = n
        contagens[tabela] = len(registros) - 1
    if faltas:
        raise Falha("\n".join(faltas))
    return contagens


def verifica_catalogo(dados):
    faltas = []
    with open(dados / "TB8MSG.csv", encoding="utf-8", newline="") as f:
        for n, linha in enumerate(csv.DictReader(f), start=2):
            if not re.fullmatch(r"\d{4}", linha["NuMensagem"]):
                faltas.append(f"TB8MSG.csv:{n}: código {linha['NuMensagem']!r}")
            if linha["TpMensagem"] not in ("CNF", "WAR", "INF", "ERR"):
                faltas.append(f"TB8MSG.csv:{n}: tipo {linha['TpMensagem']!r}")
            if not linha["TxMensagem"]:
                faltas.append(f"TB8MSG.csv:{n}: texto vazio")
    if faltas:
        raise Falha("\n".join(faltas))


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("refdata", nargs="?", default=str(REPO.parent / "shared" / "refdata"))
    p.add_argument("--dados", default=str(REPO / "data"))
    p.add_argument("--so-verifica", action="store_true", help="only check data/, convert nothing")
    args = p.parse_args()
    refdata, dados = Path(args.refdata), Path(args.dados)
    try:
        defs = le_definicoes(REPO / "src" / "store" / "Definicoes.cpp")
        if not args.so_verifica:
            if not (refdata / "SOURCES.md").exists():
                raise Falha(f"{refdata}: não é a pasta das fontes (falta SOURCES.md)")
            dados.mkdir(parents=True, exist_ok=True)
            ufs, _ = converte_uf(refdata, dados)
            converte_municipios(refdata, dados, ufs)
            converte_cbo(refdata, dados)
            converte_cnae(refdata, dados)
            converte_naturezas(refdata, dados)
        contagens = verifica(dados, defs)
        verifica_catalogo(dados)
    except (Falha, OSError, KeyError, ValueError) as e:
        print(f"converte-referencias: {e}", file=sys.stderr)
        return 1
    print(json.dumps(contagens, indent=1, sort_keys=True))
    return 0


if __name__ == "__main__":
    sys.exit(main())
