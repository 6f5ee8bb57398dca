/*
 * Describes the line and train description formats as constexpr data that the compilers, the field
 * reader and the canonical layout all read. Each row kind is a voce that names its format, section
 * and keyword words, and points through a span at a static array of campo: one campo per value the
 * row reads, in order. corrisponde and corrisponde_senza_maiuscole decide from a voce's parole
 * whether a keyword field holds that kind. valori_di turns a campo into the range its number must
 * fall in, and nome_larghezza names a width. tutte lists every voce in test order, and
 * massimo_campi_riga is computed from it at compile time, so a kind counts there only once it is
 * in tutte.
 */
#pragma once

// The grammar of the two description formats: every row kind, with the
// section it belongs to, the words that its keyword field must hold and the
// fields that follow it, each with its width, unit, values and meaning. It
// is the one place where the formats are written down: the compilers test
// their keywords through it, the field reader refuses a read of another
// width than a field's, and docs/formati.md (riferimento_grammatica), the
// test variants and the checks of the fuzz dictionary are made from it.
//
// A keyword field holds a row kind when it contains every word of the kind
// (in any case where the kind says so); a field may hold several kinds, and
// each reads its own fields, in the order of the table.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "compilazione/parole_chiave.h"

namespace scenario::grammatica {

// Which description format a row kind belongs to; tutte lists the line and train kinds together,
// and a voce's formato_ is what keeps them apart.
enum class formato { linea, treno };
// The stored width of a field's value. nome_larghezza and valori_di both switch on it, so a new
// width needs a case in each, or it falls into their default branches: named text, with the 32-bit
// range.
enum class larghezza { i32, i16, u8, testo };

// The values a field takes, both ends included.
struct intervallo {
  // Signed 64-bit, so that every width's whole range, down to -2147483648 for i32, and every range
  // in the table fit without overflow.
  int64_t minimo;
  // Inclusive: a value equal to massimo is accepted. In the gradient range -100 to 155, each of
  // the 256 values maps to one byte once 100 is added.
  int64_t massimo;
};

// How the canonical layout of a row (formattazione.h) writes a value after
// its comma, as the built-in descriptions stand: `spazi` blanks, or, where
// `colonne` is set, the value right-aligned in that many characters after at
// least one blank.
struct spaziatura {
  // Used when colonne is 0: the count of blanks between the comma and the value. In the example
  // 'pendenza,  700,   -7' the values get 2 and then 3 blanks.
  uint8_t spazi = 0;
  // A non-zero value overrides spazi. In 'velocita,       0,   105' the position fills 8 columns
  // (seven blanks and 0) and the speed fills 6 (three blanks and 105); a value wider than its
  // columns still gets one blank.
  uint8_t colonne = 0;
};

// One value of a row, in read order. Every table entry below sets its members with designated
// initializers, which C++ requires in declaration order, so adding or moving a member must keep
// that order. The members after dopo_virgola have defaults and may be left out.
struct campo {
  // The name the reference shows for the value; the station row's letters a to l are used as they
  // stand.
  std::string_view nome;
  // Sets the default range in valori_di and, per the header, the only width the field reader
  // accepts for this field. The two text fields in the table, the sign's face and the station
  // name, are each last in their row and read to the end of the line.
  larghezza tipo;
  // Applied only when the canonical layout respaces a row; for the first value it is the gap after
  // the keyword's comma.
  spaziatura dopo_virgola;
  std::string_view unita = {};  // empty for a count, a code or a text
  // The values that the compile accepts or that the format documents, where
  // they are narrower than the width's; see valori_di.
  std::optional<intervallo> valori = std::nullopt;
  // What the value is and what becomes of it, in one line of the reference.
  std::string_view significato = {};
  // The format lets this value be left blank: an empty field reads as 0 and
  // is no cause for a warning (the second group of a speed board).
  bool vuoto_ammesso = false;
  // A text that is not a number is a documented way to write 0 here (the code
  // of a code point without code): no warning either.
  bool testo_ammesso = false;
};

// One row kind: the section it stands in, how its keyword is recognised and which fields follow
// it. Every instance below is constexpr, refers to a static campo array and is listed exactly once
// in tutte.
struct voce {
  // The trailing underscore keeps the member from sharing its name with its type formato, which
  // would change what formato means inside the struct.
  formato formato_;
  // The section header under which the row is written. The line compiler
  // tells its general section from the sections after it (their headers are
  // not looked at); the train compiler reads every row in any section.
  std::string_view sezione;
  // The keyword as an author writes it; `parole` are what the test looks for.
  std::string_view nome;
  // Every non-empty word must be found in the keyword field. An empty second word is skipped, so
  // pendenza and the other one-word kinds match on their first word alone. The words are tested,
  // not nome, which is how 'curvas / curvad' matches both 'curvas6' and 'curvad3' through 'curva'.
  std::array<std::string_view, 2> parole = {};  // the second may be empty
  // When true, corrisponde uses the case-sensitive test. Only seven kinds set it: the three
  // progressives, the three backgrounds and the signal repetition.
  bool maiuscole_contano = false;
  // A non-owning view of a static array holding this kind's fields. Its size is how many values a
  // row of the kind reads, and its order is the order they are read in.
  std::span<const campo> campi;
  // What the reference says of the row besides its fields; may be empty.
  std::string_view nota = {};
  // A row of this kind as it stands in a description, for the reference.
  std::string_view esempio;
};

// How the reference and the faults of the reader name a width.
constexpr std::string_view nome_larghezza(larghezza l) {
  // Only three widths have a name of their own; larghezza::testo, and any width added later,
  // reaches the default and is called text.
  switch (l) {
    case larghezza::i32:
      return "32-bit";
    case larghezza::i16:
      return "16-bit";
    case larghezza::u8:
      return "8-bit";
    default:
      return "text";
  }
}

// The values a number of field `c` may take: those the table gives, or the
// whole of its width.
constexpr intervallo valori_di(const campo& c) {
  // A range from the table wins over the width's whole range and is not clamped to it. In this
  // table each such range lies inside its width: the stripes fields are i16, for instance, but
  // range only 0 to 2.
  if (c.valori) return *c.valori;
  switch (c.tipo) {
    case larghezza::i16:
      return {.minimo = -32768, .massimo = 32767};
    case larghezza::u8:
      return {.minimo = 0, .massimo = 255};
    default:
      // Reached by i32 and also by testo, which therefore reports the 32-bit range. The LL suffix
      // keeps -2147483648 a 64-bit value on every platform, because 2147483648 does not fit a
      // 32-bit int before the minus applies.
      return {.minimo = -2147483648LL, .massimo = 2147483647};
  }
}

// The section headers of each format, in the order in which they stand.
inline constexpr std::string_view sezioni_linea[] = {
    "[generale]", "[curve]", "[pendenze]", "[montagne]", "[cartelli]", "[indicazioni]", "[fine]"};
// The sezione of every train voce is one of these headers. As voce::sezione notes, the train
// compiler does not use the section to decide which rows it reads.
inline constexpr std::string_view sezioni_treno[] = {
    "[generale]",      "[aderenze]", "[vel_limite]", "[stazioni]",
    "[rallentamenti]", "[segnali]",  "[codici]",     "[fine]"};
// The one header the two formats share. The line compiler tells its general section from the later
// ones by it, and the canonical layout respaces rows only after it.
inline constexpr std::string_view sezione_generale = "[generale]";

// Whether the keyword field `campo_chiave` holds the row kind `v`.
inline bool corrisponde(const voce& v, std::string_view campo_chiave) {
  // Returns false at the first word not found, so a kind matches only when all its words are
  // present, in any order and anywhere in the field: 'progressiva chilometrica tre' holds
  // progressiva_tre through 'tre' and 'progressiva'.
  for (std::string_view parola : v.parole) {
    // An empty word imposes nothing, so a voce with both words empty would match every field; each
    // voce in tutte has a non-empty first word.
    if (parola.empty()) continue;
    // The case rule is the kind's own: with maiuscole_contano set, 'Progressiva chilometrica tre'
    // fails on 'progressiva', while kinds that leave it unset, such as massa_frenata, take any
    // case.
    bool c = v.maiuscole_contano ? contiene(campo_chiave, parola)
                                 : contiene_senza_maiuscole(campo_chiave, parola);
    if (!c) return false;
  }
  return true;
}

// The same test with case ignored: tells an author that a case-sensitive
// keyword was written with capitals.
inline bool corrisponde_senza_maiuscole(const voce& v, std::string_view campo_chiave) {
  // Ignores maiuscole_contano and always uses the case-blind test. For a case-sensitive kind, a
  // field that fails corrisponde but passes here, such as 'Sfondo uno' for sfondo_uno, failed only
  // because of its capitals.
  for (std::string_view parola : v.parole) {
    if (!parola.empty() && !contiene_senza_maiuscole(campo_chiave, parola)) return false;
  }
  // Like corrisponde, this is true when every word is empty.
  return true;
}

using L = larghezza;
// The route length. With the example's 103000 the track plan is 110000 m long, and a value below 0
// or above 1000000 is error 1 per the table.
inline constexpr campo campi_lunghezza[] = {
    {.nome = "lunghezza",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 4},
     .unita = "m",
     .valori = intervallo{.minimo = 0, .massimo = 1000000},
     .significato = "the route length (error 1 outside), stored as record 84's fine; sizes the "
                    "cell grid and the track plan (length + 7000 m). Must come before any item "
                    "row (error 25 without it)"}};
// Shared by the three progressive kinds, which each read these three values in this order. Every
// example gives multiples of 50 for the first two, as errors 2 require, including the negative
// -2000.
inline constexpr campo campi_progressiva[] = {
    {.nome = "inizio",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 4},
     .unita = "m",
     .significato = "where the chainage reference begins, stored as its record's inizio; a "
                    "multiple of 50 (error 2)"},
    {.nome = "progressiva",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 4},
     .unita = "m",
     .significato = "the chainage at that point, stored as its record's fine; a multiple of 50 "
                    "(error 2)"},
    {.nome = "aggiungi 100 m (1)",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 4},
     .significato = "stored as its record's posizione; 1 adds 100 m to the chainage, anything "
                    "else nothing"}};
// Shared by the three background kinds; each stores its one value in a different field of record
// 85, as their notes say.
inline constexpr campo campi_sfondo[] = {
    {.nome = "sfondo",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 4},
     .significato = "a background setting of the scenery, stored as read in the route header, "
                    "record 85 (the note says which field); no other use"}};
// Read by the signal repetition row. The example's 7500 and 35600 are both multiples of 50; an end
// of 0 means no zone and also makes record 86's posizione 0.
inline constexpr campo campi_ripetizione[] = {
    {.nome = "inizio",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 4},
     .unita = "m",
     .significato = "start of the zone where signals are repeated in the cab, stored as record "
                    "86's inizio; a multiple of 50 (error 3)"},
    {.nome = "fine",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 4},
     .unita = "m",
     .significato = "its end, record 86's fine; a multiple of 50 (error 4); 0 for no zone"}};
// Traced through 'pendenza, 700, -7': from 700 m on, the cells store -7 + 100 = 93. The range -100
// to 155 holds exactly the gradients whose sum with 100 fits 0 to 255.
inline constexpr campo campi_pendenza[] = {
    {.nome = "posizione",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 2},
     .unita = "m",
     .significato = "from here on the gradient holds, until the next row"},
    {.nome = "pendenza",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 3},
     .unita = "‰",
     .valori = intervallo{.minimo = -100, .massimo = 155},
     .significato = "stored in the pendenza byte of the cells from here on as gradient + 100 "
                    "(warning 216 outside: its low 8 bits kept)"}};
// Only where the curve begins and how long it turns, 550 and 350 m in the example. The direction
// and the class come from the keyword: 'curvas6' is a left curve of class 6.
inline constexpr campo campi_curva[] = {{.nome = "inizio",
                                         .tipo = L::i32,
                                         .dopo_virgola = {.spazi = 2},
                                         .unita = "m",
                                         .significato = "the last straight metre before the curve"},
                                        {.nome = "lunghezza",
                                         .tipo = L::i32,
                                         .dopo_virgola = {.spazi = 2},
                                         .unita = "m",
                                         .significato = "how long the curve turns"}};
// In the example 600, 1750, 12 the tunnel covers cells 600 / 50 = 12 up to 1750 / 50 - 1 = 34, and
// its type, being above 10, is stored as 2 with a marker in every fourth empty cell. 265 is the
// largest type that still fits a byte once 10 is taken off.
inline constexpr campo campi_montagna[] = {
    {.nome = "inizio",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 3},
     .unita = "m",
     .significato = "start of the tunnel; cells from inizio / 50 (before cell 0 not drawn, "
                    "warning 211)"},
    {.nome = "fine",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 2},
     .unita = "m",
     .significato = "its end; cells up to fine / 50 - 1 (past the grid not drawn, warning 211; "
                    "none when it ends before its first cell, warning 212)"},
    {.nome = "tipo",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 2},
     .valori = intervallo{.minimo = 0, .massimo = 265},
     .significato = "type code, stored in the galleria byte of every cell it covers; above 10, "
                    "10 is taken off and every fourth empty cell gets a tunnel marker (kind 11); "
                    "a type left outside 0 to 255 keeps its low 8 bits (warning 216); a tunnel "
                    "beginning at most 150 m after the previous one ends takes type 3 "
                    "(warning 213)"}};
// Nine values: the position, then two groups of four, all of which may be left blank. In the
// example the right group is blank, so each right value reads 0 and category a is stored as 140 ×
// 20 + 0 / 5 = 2800; with 145 on the right it would be 2800 + 29 = 2829.
inline constexpr campo campi_indicatori[] = {{.nome = "posizione",
                                              .tipo = L::i32,
                                              .dopo_virgola = {.spazi = 2},
                                              .unita = "m",
                                              .significato = "where the board stands"},
                                             {.nome = "velocità a sinistra",
                                              .tipo = L::i32,
                                              .dopo_virgola = {.spazi = 2},
                                              .unita = "km/h",
                                              .significato = "speed for category a, left group",
                                              .vuoto_ammesso = true},
                                             {.nome = "velocità b sinistra",
                                              .tipo = L::i32,
                                              .dopo_virgola = {.spazi = 2},
                                              .unita = "km/h",
                                              .significato = "category b, left",
                                              .vuoto_ammesso = true},
                                             {.nome = "velocità c sinistra",
                                              .tipo = L::i32,
                                              .dopo_virgola = {.spazi = 2},
                                              .unita = "km/h",
                                              .significato = "category c, left",
                                              .vuoto_ammesso = true},
                                             {.nome = "strisce sinistra",
                                              .tipo = L::i16,
                                              .dopo_virgola = {.spazi = 2},
                                              .valori = intervallo{.minimo = 0, .massimo = 2},
                                              .significato = "stripes, left",
                                              .vuoto_ammesso = true},
                                             {.nome = "velocità a destra",
                                              .tipo = L::i32,
                                              .dopo_virgola = {.spazi = 2},
                                              .unita = "km/h",
                                              .significato = "category a, right",
                                              .vuoto_ammesso = true},
                                             {.nome = "velocità b destra",
                                              .tipo = L::i32,
                                              .dopo_virgola = {.spazi = 2},
                                              .unita = "km/h",
                                              .significato = "category b, right",
                                              .vuoto_ammesso = true},
                                             {.nome = "velocità c destra",
                                              .tipo = L::i32,
                                              .dopo_virgola = {.spazi = 2},
                                              .unita = "km/h",
                                              .significato = "category c, right",
                                              .vuoto_ammesso = true},
                                             {.nome = "strisce destra",
                                              .tipo = L::i16,
                                              .dopo_virgola = {.spazi = 2},
                                              .valori = intervallo{.minimo = 0, .massimo = 2},
                                              .significato = "stripes, right",
                                              .vuoto_ammesso = true}};
// The face is read to the end of the line, so it is the last field and holds no comma; the
// example's face shows that parentheses, bars and slashes can stand in it.
inline constexpr campo campi_cartello[] = {
    {.nome = "posizione",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 2},
     .unita = "m",
     .significato = "where the board stands"},
    {.nome = "testo",
     .tipo = L::testo,
     .dopo_virgola = {.spazi = 3},
     .significato = "its face, one parenthesised group per row of the board, stored as its "
                    "record's testo; up to the end of the line; no comma"}};

// The train's one percentage. Its kind needs both 'frenata' and 'massa', each found on its own and
// in any case.
inline constexpr campo campi_percentuale[] = {{.nome = "massa frenata",
                                               .tipo = L::i32,
                                               .dopo_virgola = {.spazi = 4},
                                               .unita = "%",
                                               .significato = "braked-mass percentage, stored "
                                                              "as record 84's inizio"}};
// No range of its own, so valori_di gives the full 32-bit range; the example's value is 5.
inline constexpr campo campi_vetture[] = {
    {.nome = "vetture",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 4},
     .significato = "number of cars of the train, stored as record 84's posizione"}};
// Worked: 105 km/h becomes 21 in vel_max. 1277 / 5 = 255.4 rounds to 255, the largest byte value,
// while 1278 / 5 = 255.6 would round to 256, which is why the range stops at 1277.
inline constexpr campo campi_velocita[] = {
    {.nome = "posizione",
     .tipo = L::i32,
     .dopo_virgola = {.colonne = 8},
     .unita = "m",
     .significato = "from here on the speed limit holds, until the next row"},
    {.nome = "velocità",
     .tipo = L::i32,
     .dopo_virgola = {.colonne = 6},
     .unita = "km/h",
     .valori = intervallo{.minimo = 0, .massimo = 1277},
     .significato = "stored in the vel_max byte of the cells as speed / 5, rounded, which must "
                    "fit 0 to 255 (error 25)"}};
// The adhesion range is the byte's own, so the values outside it are exactly those that keep only
// their low 8 bits, with warning 216.
inline constexpr campo campi_aderenza[] = {
    {.nome = "posizione",
     .tipo = L::i32,
     .dopo_virgola = {.colonne = 8},
     .unita = "m",
     .significato = "from here on the adhesion holds, until the next row"},
    {.nome = "aderenza",
     .tipo = L::i32,
     .dopo_virgola = {.colonne = 6},
     .unita = "%",
     .valori = intervallo{.minimo = 0, .massimo = 255},
     .significato = "adhesion, stored in the aderenza byte of the cells; the low 8 bits are "
                    "kept (warning 216 outside)"}};
// The starting clock. The example row separates the three values with blanks and no commas, which
// is the kind of line the canonical layout in formattazione.h keeps as written.
inline constexpr campo campi_orologio[] = {{.nome = "ore",
                                            .tipo = L::i16,
                                            .dopo_virgola = {.spazi = 4},
                                            .unita = "h",
                                            .significato = "hours, record 86's dato_g"},
                                           {.nome = "minuti",
                                            .tipo = L::i16,
                                            .dopo_virgola = {.spazi = 4},
                                            .unita = "min",
                                            .significato = "minutes, record 86's dato_h"},
                                           {.nome = "secondi",
                                            .tipo = L::i16,
                                            .dopo_virgola = {.spazi = 4},
                                            .unita = "s",
                                            .significato = "seconds, record 86's dato_i"}};
// One 16-bit value with no narrower range, so valori_di gives -32768 to 32767.
inline constexpr campo campi_sabbia[] = {
    {.nome = "sabbia",
     .tipo = L::i16,
     .dopo_virgola = {.spazi = 4},
     .significato = "the train's sand value, stored as record 86's dato_d; no other use"}};
// The signal's values reach the simulator only as the fields of its cell
// (kind 1) and the marks before it; each sum keeps its low 16 bits unchecked.
inline constexpr campo campi_segnale[] = {
    {.nome = "posizione",
     .tipo = L::i32,
     .dopo_virgola = {.colonne = 8},
     .unita = "m",
     .significato = "where the signal stands"},
    {.nome = "sx",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 3},
     .valori = intervallo{.minimo = 1, .massimo = 2},
     .significato = "code of the left-hand part: in val4 (rapp × 10 + sx × 3 + dx) and in the "
                    "marks before the signal; 2 keeps tempo"},
    {.nome = "s1",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 1},
     .significato = "first value of the left-hand part: the tens of val1 (s1 × 10 + d1)"},
    {.nome = "s2",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 1},
     .significato = "second value, left: the tens of val2 (s2 × 10 + d2)"},
    {.nome = "s3",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 2},
     .significato = "third value, left: the tens of val3 (s3 × 10 + d3)"},
    {.nome = "rapp",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 1},
     .valori = intervallo{.minimo = 0, .massimo = 1},
     .significato = "the tens of val4 (rapp × 10 + sx × 3 + dx)"},
    {.nome = "dx",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 4},
     .valori = intervallo{.minimo = 0, .massimo = 2},
     .significato = "code of the right-hand part: in val4 and in the marks before the signal"},
    {.nome = "d1",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 2},
     .significato = "first value of the right-hand part: the units of val1"},
    {.nome = "d2",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 0},
     .significato = "second value, right: the units of val2"},
    {.nome = "d3",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 0},
     .significato = "third value, right: the units of val3"},
    {.nome = "tempo",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 1},
     .significato = "a time value of the signal, kept only when sx is 2: its low 8 bits in the "
                    "cell's tempo byte, 1 to 100 becoming 101; 0 there otherwise. The built-in "
                    "rows hold 0 or 130 to 255"}};
// In the example 9500, 40, 450, the start falls in cell 9500 / 50 + 1 = 191 and the end in cell
// 9950 / 50 + 1 = 200. At 40 km/h, below 110, it gets code points every 400 m, and since it starts
// beyond 1500 m it gets a warning point at 8300 m.
inline constexpr campo campi_rallentamento[] = {
    {.nome = "inizio",
     .tipo = L::i32,
     .dopo_virgola = {.colonne = 8},
     .unita = "m",
     .significato = "start of the slow-down"},
    {.nome = "velocità",
     .tipo = L::i32,
     .dopo_virgola = {.colonne = 6},
     .unita = "km/h",
     .significato = "its speed: val1 of the start, end and warning-point cells; below 110 km/h "
                    "code points every 400 m inside it"},
    {.nome = "lunghezza",
     .tipo = L::i32,
     .dopo_virgola = {.colonne = 5},
     .unita = "m",
     .significato = "its length; under about 50 m the end shares the start's cell (warning 218)"},
    {.nome = "f_tt",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 1},
     .significato = "a flag, val3 of the start and end cells; the built-in rows hold 1 where the "
                    "slow-down order asks the whole train to respect the slow-down"},
    {.nome = "tabelle (f_ta)",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 2},
     .significato = "not 0: four distance boards before the warning point (none at or before "
                    "1500 m, warning 217)"},
    {.nome = "d_v",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 2},
     .significato = "not 0: val2 of the start, end and warning-point cells, and each distance "
                    "board's number a second time in its val2"}};
// The code is the only field in the table with testo_ammesso set. The example's text therefore
// reads as 0 with no warning and makes a code point without code, kind 13, in cell 19000 / 50 =
// 380.
inline constexpr campo campi_abbattimento[] = {
    {.nome = "posizione",
     .tipo = L::i32,
     .dopo_virgola = {.colonne = 8},
     .unita = "m",
     .significato = "where the code point stands"},
    {.nome = "codice",
     .tipo = L::i32,
     .dopo_virgola = {.spazi = 3},
     .significato = "above 0: a code point (kind 12) with the code's low 16 bits in val1; 0, "
                    "below 0 or a text (no warning): a code point without code (kind 13)",
     .testo_ammesso = true}};
// The station row's values a to l reach the simulator through the station's
// element record, where the compile gives most of them no use of its own: the
// reference says which field and bytes each lands in, never what the
// simulator makes of it. n is the length of the name in bytes.
inline constexpr campo campi_stazione[] = {
    {.nome = "posizione",
     .tipo = L::i32,
     .dopo_virgola = {.colonne = 8},
     .unita = "m",
     .significato = "where the place stands, stored as its record's posizione; a multiple of 50 "
                    "(error 8)"},
    {.nome = "tipo",
     .tipo = L::u8,
     .dopo_virgola = {.colonne = 4},
     .significato =
         "type of place, stored as its record's tipo: 5 and 6 take their zone from position − "
         "length to position + 150, 7 and 8 from position − length to position + length, the "
         "others position ± length / 2; below 25 a stop mark in the cell before the zone's end "
         "(error 24 within the first 100 m), and approach marks except for 5 and 6"},
    {.nome = "lunghezza",
     .tipo = L::i32,
     .dopo_virgola = {.colonne = 6},
     .unita = "m",
     .significato = "sets the zone, stored as the record's inizio and fine (see tipo); not "
                    "stored itself. A multiple of 100 (error 9); below 600 clears `b`"},
    {.nome = "a",
     .tipo = L::u8,
     .dopo_virgola = {.spazi = 3},
     .significato = "stored as the record's dato_a (byte 13); no other use in the compile. The "
                    "built-in rows hold 0 or 1"},
    {.nome = "b",
     .tipo = L::u8,
     .dopo_virgola = {.spazi = 1},
     .significato = "stored as the record's dato_b (byte 29 + n) for a station of 600 m or more "
                    "that is not the first, else 0; no other use. The built-in rows hold 0 or 1"},
    {.nome = "c",
     .tipo = L::u8,
     .dopo_virgola = {.spazi = 1},
     .significato = "not 0: the zone of types other than 5 to 8 ends 50 m later. Stored as the "
                    "record's dato_c (byte 28 + n), but 0 for types 5 to 8 and the first "
                    "station (which keeps the 50 m)"},
    {.nome = "d",
     .tipo = L::i16,
     .dopo_virgola = {.spazi = 3},
     .significato = "stored as the record's dato_d (bytes 16 + n, 17 + n); no other use. The "
                    "built-in rows hold 0, 1, 3 or 4"},
    {.nome = "e",
     .tipo = L::i16,
     .dopo_virgola = {.spazi = 1},
     .significato = "stored as the record's dato_e (bytes 18 + n, 19 + n); no other use. The "
                    "built-in rows hold 0 or 1"},
    {.nome = "f",
     .tipo = L::u8,
     .dopo_virgola = {.spazi = 1},
     .significato = "stored as the record's dato_f (byte 26 + n); no other use. The built-in "
                    "rows hold 0"},
    {.nome = "g",
     .tipo = L::i16,
     .dopo_virgola = {.spazi = 3},
     .significato = "stored as the record's dato_g (bytes 20 + n, 21 + n); no other use. The "
                    "built-in rows hold 0, 2, 3 or 4"},
    {.nome = "h",
     .tipo = L::i16,
     .dopo_virgola = {.spazi = 1},
     .significato = "stored as the record's dato_h (bytes 22 + n, 23 + n); no other use. The "
                    "built-in rows hold 0 or 1"},
    {.nome = "i",
     .tipo = L::i16,
     .dopo_virgola = {.spazi = 1},
     .significato = "stored as the record's dato_i (bytes 24 + n, 25 + n); no other use. The "
                    "built-in rows hold 0 or 1"},
    {.nome = "l",
     .tipo = L::u8,
     .dopo_virgola = {.colonne = 6},
     .significato = "stored as the record's dato_l (byte 27 + n); no other use. The built-in "
                    "rows hold 0 to 150"},
    {.nome = "ore",
     .tipo = L::i32,
     .dopo_virgola = {.colonne = 6},
     .unita = "h",
     .significato = "scheduled time, stored as the record's orario in seconds, (ore × 60 + "
                    "minuti) × 60 + secondi, which must fit 32 bits (error 25); 0, 0, 0 for a "
                    "place without a time"},
    {.nome = "minuti",
     .tipo = L::i32,
     .dopo_virgola = {.colonne = 3},
     .unita = "min",
     .significato = "its minutes"},
    {.nome = "secondi",
     .tipo = L::i32,
     .dopo_virgola = {.colonne = 4},
     .unita = "s",
     .significato = "its seconds"},
    {.nome = "nome",
     .tipo = L::testo,
     .dopo_virgola = {.spazi = 1},
     .significato = "the place's name, stored as the record's testo; up to the end of the line; "
                    "no comma"}};

using F = formato;
// The example's 103000 lies within 0 to 1000000. Both words are tested with case ignored, so
// 'Lunghezza del percorso' also holds this kind.
inline constexpr voce lunghezza_percorso{.formato_ = F::linea,
                                         .sezione = "[generale]",
                                         .nome = "lunghezza percorso",
                                         .parole = {"percorso", "lunghezza"},
                                         .campi = campi_lunghezza,
                                         .esempio = "lunghezza percorso,    103000"};
// The three progressives share their note: the reference shows it under each.
inline constexpr std::string_view nota_progressive =
    "The three progressives are sorted by their start: record 81 gets the one that begins "
    "furthest, 83 the first. Two with the same greatest start clear all three (warning 215).";
// Under the shared note's rule the example starts 35400, 5800 and 3000 put this row, which begins
// furthest, in record 81 and the uno row, which begins first, in record 83.
inline constexpr voce progressiva_tre{
    .formato_ = F::linea,
    .sezione = "[generale]",
    .nome = "progressiva chilometrica tre",
    .parole = {"tre", "progressiva"},
    .maiuscole_contano = true,
    .campi = campi_progressiva,
    .nota = nota_progressive,
    .esempio = "progressiva chilometrica tre,    35400,    100150,    1"};
// Matches only when 'due' and 'progressiva' are written in lower case; 'sfondo due' does not hold
// it because it lacks 'progressiva'.
inline constexpr voce progressiva_due{
    .formato_ = F::linea,
    .sezione = "[generale]",
    .nome = "progressiva chilometrica due",
    .parole = {"due", "progressiva"},
    .maiuscole_contano = true,
    .campi = campi_progressiva,
    .nota = nota_progressive,
    .esempio = "progressiva chilometrica due,    5800,    -2000,    0"};
// The example's 3000 is the smallest of the three example starts, so this row takes record 83
// under the shared note.
inline constexpr voce progressiva_uno{
    .formato_ = F::linea,
    .sezione = "[generale]",
    .nome = "progressiva chilometrica uno",
    .parole = {"uno", "progressiva"},
    .maiuscole_contano = true,
    .campi = campi_progressiva,
    .nota = nota_progressive,
    .esempio = "progressiva chilometrica uno,    3000,    9000,    1"};
// Its words are checked case-sensitively, so 'Sfondo uno' fails corrisponde but passes
// corrisponde_senza_maiuscole, which lets the author be told about the capital.
inline constexpr voce sfondo_uno{.formato_ = F::linea,
                                 .sezione = "[generale]",
                                 .nome = "sfondo uno",
                                 .parole = {"sfondo", "uno"},
                                 .maiuscole_contano = true,
                                 .campi = campi_sfondo,
                                 .nota = "The first background setting, record 85's inizio.",
                                 .esempio = "sfondo uno,    0"};
inline constexpr voce sfondo_due{.formato_ = F::linea,
                                 .sezione = "[generale]",
                                 .nome = "sfondo due",
                                 .parole = {"sfondo", "due"},
                                 .maiuscole_contano = true,
                                 .campi = campi_sfondo,
                                 .nota = "The second background setting, record 85's posizione.",
                                 .esempio = "sfondo due,    1"};
inline constexpr voce sfondo_tre{.formato_ = F::linea,
                                 .sezione = "[generale]",
                                 .nome = "sfondo tre",
                                 .parole = {"sfondo", "tre"},
                                 .maiuscole_contano = true,
                                 .campi = campi_sfondo,
                                 .nota = "The third background setting, record 85's fine.",
                                 .esempio = "sfondo tre,    0"};
// Only 'segnali' and 'ripetizione' are required. The code count is read from the rest of the
// keyword, so the example's 4 becomes record 86's posizione, since the example's end, 35600, is
// not 0.
inline constexpr voce ripetizione_segnali{
    .formato_ = F::linea,
    .sezione = "[generale]",
    .nome = "ripetizione segnali 4 codici",
    .parole = {"segnali", "ripetizione"},
    .maiuscole_contano = true,
    .campi = campi_ripetizione,
    .nota =
        "The keyword holds the code count, 4 or 9 (error 5 without either; 4 wins), stored "
        "as record 86's posizione (0 when the end is 0).",
    .esempio = "ripetizione segnali 4 codici,    7500,    35600"};
// One word, matched case-blind wherever it appears in the keyword field.
inline constexpr voce pendenza{
    .formato_ = F::linea,
    .sezione = "[pendenze]",
    .nome = "pendenza",
    .parole = {"pendenza", ""},
    .campi = campi_pendenza,
    .nota =
        "Rows in order of position, at most one per 50 m (warning 210 when they crowd the "
        "last cell).",
    .esempio = "pendenza,  700,   -7"};
// The name shows both spellings an author writes, but the match rests on the single word 'curva'.
// The direction letter and the class digit are read from the keyword, not from any field here.
inline constexpr voce curva{
    .formato_ = F::linea,
    .sezione = "[curve]",
    .nome = "curvas / curvad",
    .parole = {"curva", ""},
    .campi = campi_curva,
    .nota =
        "`curvas` turns left, `curvad` right; a digit 1 to 6 in the keyword is the class, "
        "from 1 (radius about 10000 m) to 6 (about 333 m); error 103 without one. Read only "
        "when the track plan is built. Curves are drawn in file order, each from where the "
        "plan stands; one that runs past the plan's last metre is clipped (warning 214).",
    .esempio = "curvas6,  550,  350"};
// The note records the limit of 80 rows; nothing in this table counts them.
inline constexpr voce montagna{.formato_ = F::linea,
                               .sezione = "[montagne]",
                               .nome = "montagna",
                               .parole = {"montagna", ""},
                               .campi = campi_montagna,
                               .nota = "At most 80 (error 26).",
                               .esempio = "montagna,   600,  1750,  12"};
// The test word is 'indicatori_v', so 'indicatori_vmax' matches as written. The example board goes
// in cell 7900 / 50 + 1 = 159.
inline constexpr voce indicatori_v_max{
    .formato_ = F::linea,
    .sezione = "[cartelli]",
    .nome = "indicatori_vmax",
    .parole = {"indicatori_v", ""},
    .campi = campi_indicatori,
    .nota =
        "A speed indicator board in cell position / 50 + 1 (error 21 when taken). Two groups "
        "of values, left (s) and right (d); either group may be left blank, its values "
        "reading as 0 without a warning. Each category is stored as left × 20 + right / 5 in "
        "val1 (a), val2 (b) and val3 (c) of the board's cell, which must fit 16 bits (error "
        "25); the stripes as left × 10 + right in val4.",
    .esempio = "indicatori_vmax,  7900,  140,  145,  150,  0,  ,  ,  ,  0"};
// Needs both 'indicat' and 'cartello', so an indicatori_vmax field, which holds 'indicat' but not
// 'cartello', is not a sign. The example board goes in cell 16250 / 50 + 1 = 326.
inline constexpr voce cartello_indicatore{
    .formato_ = F::linea,
    .sezione = "[indicazioni]",
    .nome = "cartello_indicatore",
    .parole = {"indicat", "cartello"},
    .campi = campi_cartello,
    .nota =
        "A sign board with a text in cell position / 50 + 1 (error 6 when taken); its text "
        "goes into the element table, from record 80 down (error 27 past 80 boards).",
    .esempio = "cartello_indicatore,  16250,   (-----)(|_|_|)( / / )"};

// The first train kind in tutte. Its words stand in reverse of their order in the name, which is
// harmless because each word is looked for on its own.
inline constexpr voce massa_frenata{.formato_ = F::treno,
                                    .sezione = "[generale]",
                                    .nome = "percentuale massa frenata",
                                    .parole = {"frenata", "massa"},
                                    .campi = campi_percentuale,
                                    .esempio = "percentuale massa frenata,    105"};
inline constexpr voce vetture{.formato_ = F::treno,
                              .sezione = "[generale]",
                              .nome = "numero vetture",
                              .parole = {"vetture", ""},
                              .campi = campi_vetture,
                              .esempio = "numero vetture,    5"};
// The test word is the prefix 'velocit', so both 'velocita' and a Windows-1252 'velocità' hold
// this kind.
inline constexpr voce velocita{.formato_ = F::treno,
                               .sezione = "[vel_limite]",
                               .nome = "velocita",
                               .parole = {"velocit", ""},
                               .campi = campi_velocita,
                               .nota = "Rows in order of position.",
                               .esempio = "velocita,       0,   105"};
inline constexpr voce aderenza{.formato_ = F::treno,
                               .sezione = "[aderenze]",
                               .nome = "aderenza",
                               .parole = {"aderenza", ""},
                               .campi = campi_aderenza,
                               .nota = "Rows in order of position.",
                               .esempio = "aderenza,    1750,    70"};
// The example's values read as 18 h 29 min 50 s and go to record 86's dato_g, dato_h and dato_i.
inline constexpr voce orologio{.formato_ = F::treno,
                               .sezione = "[generale]",
                               .nome = "orologio",
                               .parole = {"orologio", ""},
                               .campi = campi_orologio,
                               .nota = "The clock time at which the simulation starts.",
                               .esempio = "orologio,    18              29            50"};
inline constexpr voce sabbia{.formato_ = F::treno,
                             .sezione = "[generale]",
                             .nome = "sabbia",
                             .parole = {"sabbia", ""},
                             .campi = campi_sabbia,
                             .esempio = "sabbia,    50"};
// In the example, 850 m puts the signal in cell 850 / 50 + 1 = 18. sx 2 and dx 0 give val4 = 0 ×
// 10 + 2 × 3 + 0 = 6, s1 5 with d1 0 gives val1 = 50, and the cells 2, 4, 6 and 8 before it get
// 61, 62, 63 and 64. The tempo 0 is kept because sx is 2.
inline constexpr voce segnale{
    .formato_ = F::treno,
    .sezione = "[segnali]",
    .nome = "segnale",
    .parole = {"segnale", ""},
    .campi = campi_segnale,
    .nota =
        "A signal in cell posizione / 50 + 1 (error 16 when taken), marking the cells 2, 4, "
        "6 and 8 before it with (sx × 3 + dx) × 10 + 1, 2, 3, 4 in their avviso byte (those "
        "before cell 0 are dropped, warning 208).",
    .esempio = "segnale,     850,   2, 5, 6,  1, 0,    0,  0,0,0, 0"};
// In the canonical layout the start, speed and length fill fixed columns (8, 6 and 5) and the
// three flags take plain blanks, exactly as in the example.
inline constexpr voce rallentamento{
    .formato_ = F::treno,
    .sezione = "[rallentamenti]",
    .nome = "rallentamento",
    .parole = {"rallentamento", ""},
    .campi = campi_rallentamento,
    .nota =
        "Start and end in cells x / 50 + 1 and (x + l) / 50 + 1; beyond 1500 m a warning "
        "point 1200 m before the start. Cells taken: errors 17 to 20.",
    .esempio = "rallentamento,    9500,    40,  450, 1,  1,  40"};
// Unlike the other positioned kinds, its cell is posizione / 50 with no + 1, so position 0 lands
// in cell 0, and a position that puts it before cell 0 is error 29.
inline constexpr voce abbattimento{
    .formato_ = F::treno,
    .sezione = "[codici]",
    .nome = "abbattimento",
    .parole = {"abbattimento", ""},
    .campi = campi_abbattimento,
    .nota = "A code point in cell posizione / 50 (error 7 when taken, 29 before cell 0).",
    .esempio = "abbattimento,   19000,   AC"};
// In the example, type 12 is not in 5 to 8, so the zone is 14250 ± 300 / 2, from 14100 to 14400 m.
// 300 is a multiple of 100 but below 600, so b is cleared. The time is stored as (18 × 60 + 51) ×
// 60 + 0 = 67860 s, and the 10-byte name puts dato_b in byte 39.
inline constexpr voce stazione{
    .formato_ = F::treno,
    .sezione = "[stazioni]",
    .nome = "stazione",
    .parole = {"stazione", ""},
    .campi = campi_stazione,
    .nota =
        "Rows in order of position; each takes the next element record from 1 up (error 10 "
        "when the sign texts leave none), which keeps its values: bytes are counted from the "
        "record's start, n being the length of the name in bytes. Zones of two stations leave at "
        "least 350 m "
        "between them (error 22).",
    .esempio =
        "stazione,   14250,  12,  300,   0, 0, 0,   1, 1, 0,   3, 1, 1,  55,  18, 51,  0, "
        "Borgo Alto"};

// Every row kind, in the order in which the compilers test them.
inline constexpr const voce* tutte[] = {&lunghezza_percorso,
                                        &progressiva_tre,
                                        &progressiva_due,
                                        &progressiva_uno,
                                        &sfondo_uno,
                                        &sfondo_due,
                                        &sfondo_tre,
                                        &ripetizione_segnali,
                                        &pendenza,
                                        &curva,
                                        &montagna,
                                        &indicatori_v_max,
                                        &cartello_indicatore,
                                        &massa_frenata,
                                        &vetture,
                                        &velocita,
                                        &aderenza,
                                        &orologio,
                                        &sabbia,
                                        &segnale,
                                        &rallentamento,
                                        &abbattimento,
                                        &stazione};

// The most values that a row of any kind reads.
inline constexpr size_t massimo_campi_riga = [] {
  // Starts from 0, so an empty tutte would give 0.
  size_t massimo = 0;
  // Runs at compile time over every voce. Stazione's 17 fields are the most of any kind, so the
  // value is 17.
  for (const voce* v : tutte) massimo = std::max(massimo, v->campi.size());
  return massimo;
}();

}  // namespace scenario::grammatica
