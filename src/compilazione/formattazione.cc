#include "compilazione/formattazione.h"

#include <algorithm>
#include <vector>

#include "base/testo_windows_1252.h"
#include "compilazione/lettore_campi.h"
#include "compilazione/sezioni.h"

namespace scenario {

namespace {

constexpr std::string_view a_capo = "\r\n";

bool spazio(char c) { return c == ' ' || c == '\t'; }

bool cifra(char c) { return c >= '0' && c <= '9'; }

std::string_view senza_spazi(std::string_view testo) {
  while (!testo.empty() && spazio(testo.front())) testo.remove_prefix(1);
  while (!testo.empty() && spazio(testo.back())) testo.remove_suffix(1);
  return testo;
}

// A line as the reader counts them: CR LF, LF or a lone CR ends one.
struct riga {
  size_t inizio;
  size_t fine_testo;  // where its line end begins
  size_t fine;        // after its line end; fine_testo when it has none
};

std::vector<riga> righe_di(std::string_view testo) {
  std::vector<riga> righe;
  size_t inizio = 0;
  for (size_t i = 0; i < testo.size(); ++i) {
    if (testo[i] != '\r' && testo[i] != '\n') continue;
    size_t fine = i + (testo[i] == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n' ? 2 : 1);
    righe.push_back({inizio, i, fine});
    inizio = fine;
    i = fine - 1;
  }
  if (inizio < testo.size()) righe.push_back({inizio, testo.size(), testo.size()});
  return righe;
}

size_t riga_di(const std::vector<riga>& righe, size_t offset) {
  auto dopo = std::upper_bound(righe.begin(), righe.end(), offset,
                               [](size_t o, const riga& r) { return o < r.inizio; });
  return dopo == righe.begin() ? 0 : static_cast<size_t>(dopo - righe.begin()) - 1;
}

// What the quotes leave untouched: every line that a quoted text may touch,
// and the line ends inside one. A quote opens a text only at the start of a
// field, after a blank, a comma or a line end; every quote there is taken to
// open one, which runs to the next quote or to the end.
struct intatte {
  std::vector<bool> righe;
  std::vector<bool> fini;
};

intatte fra_virgolette(std::string_view testo, const std::vector<riga>& righe) {
  intatte esito{std::vector<bool>(righe.size()), std::vector<bool>(righe.size())};
  for (size_t i = testo.find('"'); i != std::string_view::npos; i = testo.find('"', i + 1)) {
    const char prima = i > 0 ? testo[i - 1] : '\n';
    if (!spazio(prima) && prima != ',' && prima != '\r' && prima != '\n') continue;
    const size_t chiusura = std::min(testo.find('"', i + 1), testo.size());
    const size_t ultima = riga_di(righe, chiusura);
    for (size_t r = riga_di(righe, i); r <= ultima && r < righe.size(); ++r) {
      esito.righe[r] = true;
      if (righe[r].fine_testo < chiusura) esito.fini[r] = true;
    }
  }
  return esito;
}

std::vector<std::string_view> campi_di(std::string_view riga) {
  std::vector<std::string_view> campi;
  for (size_t virgola = riga.find(','); virgola != std::string_view::npos;
       virgola = riga.find(',')) {
    campi.push_back(senza_spazi(riga.substr(0, virgola)));
    riga.remove_prefix(virgola + 1);
  }
  campi.push_back(senza_spazi(riga));
  return campi;
}

// "18 29": a whole number that a blank ends, with more after it in the same
// field, is a value of its own, and the blanks are the separator.
bool numeri_fra_spazi(std::string_view campo) {
  size_t i = !campo.empty() && campo[0] == '-' ? 1 : 0;
  const size_t prima_cifra = i;
  while (i < campo.size() && cifra(campo[i])) ++i;
  return i > prima_cifra && i < campo.size() && spazio(campo[i]);
}

// The one row kind of the format that `campo` holds, or none.
const grammatica::voce* unica_voce(std::string_view campo, grammatica::formato formato) {
  const grammatica::voce* trovata = nullptr;
  const std::string testo = da_windows_1252(campo);
  for (const grammatica::voce* v : grammatica::tutte) {
    if (v->formato_ != formato || !grammatica::corrisponde(*v, testo)) continue;
    if (trovata != nullptr) return nullptr;
    trovata = v;
  }
  return trovata;
}

bool nomina_una_voce(std::string_view campo, grammatica::formato formato) {
  const std::string testo = da_windows_1252(campo);
  return std::any_of(std::begin(grammatica::tutte), std::end(grammatica::tutte),
                     [&](const grammatica::voce* v) {
                       return v->formato_ == formato && grammatica::corrisponde(*v, testo);
                     });
}

// The kind of the row that stands whole on the line of `campi`, or none: see
// formattazione.h.
const grammatica::voce* riga_intera(const std::vector<std::string_view>& campi,
                                    grammatica::formato formato) {
  const std::string_view chiave = campi.front();
  if (chiave.empty() || cifra(chiave[0]) || chiave.find_first_of("-[]") != std::string_view::npos) {
    return nullptr;
  }
  const grammatica::voce* v = unica_voce(chiave, formato);
  if (v == nullptr || campi.size() != v->campi.size() + 1) return nullptr;
  // A row short of values before the line would take the keyword as its
  // value, and examine the values as keywords: one that held a kind would
  // read its own values and quote the rest of the line as it stands.
  for (size_t i = 1; i < campi.size(); ++i) {
    if (nomina_una_voce(campi[i], formato)) return nullptr;
  }
  return v;
}

void scrivi_riga_intera(std::string& uscita, const std::vector<std::string_view>& campi,
                        const grammatica::voce& v) {
  uscita += campi.front();
  for (size_t i = 1; i < campi.size(); ++i) {
    const grammatica::spaziatura s = v.campi[i - 1].dopo_virgola;
    const std::string_view valore = campi[i];
    size_t spazi = s.spazi;
    if (s.colonne > 0) spazi = s.colonne > valore.size() ? s.colonne - valore.size() : 1;
    // A blank last value leaves no blanks at the end of the line.
    if (valore.empty() && i + 1 == campi.size()) spazi = 0;
    uscita += ',';
    uscita.append(spazi, ' ');
    uscita += valore;
  }
}

// The first line that may hold a row: the one after the field that holds
// "[generale]", which the compile looks for as the walk does; every line when
// there is none.
size_t prima_riga_di_righe(std::string_view testo, const std::vector<riga>& righe) {
  lettore_campi file{std::string(testo)};
  if (!cerca_generale(file)) return righe.size();
  return riga_di(righe, file.inizio_campo()) + 1;
}

}  // namespace

std::string formatta_descrizione(std::string_view testo, grammatica::formato formato) {
  const std::vector<riga> righe = righe_di(testo);
  const intatte virgolette = fra_virgolette(testo, righe);
  const size_t prima_riga = prima_riga_di_righe(testo, righe);
  // A read past the end is placed on the last line that holds anything,
  // blanks too: that line keeps them.
  size_t ultima_piena = righe.size();
  for (size_t r = righe.size(); r-- > 0;) {
    if (righe[r].fine_testo > righe[r].inizio) {
      ultima_piena = r;
      break;
    }
  }
  std::string uscita;
  uscita.reserve(testo.size() + testo.size() / 8);
  for (size_t r = 0; r < righe.size(); ++r) {
    const riga& corrente = righe[r];
    const std::string_view contenuto =
        testo.substr(corrente.inizio, corrente.fine_testo - corrente.inizio);
    // A line end added after the last field could make the reader see one
    // more, an empty one.
    if (corrente.fine == corrente.fine_testo) {
      uscita += contenuto;
      break;
    }
    const std::string_view fine_riga =
        virgolette.fini[r] ? testo.substr(corrente.fine_testo, corrente.fine - corrente.fine_testo)
                           : a_capo;
    if (virgolette.righe[r]) {
      uscita += contenuto;
      uscita += fine_riga;
      continue;
    }
    const std::vector<std::string_view> campi = campi_di(contenuto);
    if (std::any_of(campi.begin(), campi.end(), numeri_fra_spazi) ||
        (r == ultima_piena && senza_spazi(contenuto).empty())) {
      uscita += contenuto;
    } else if (const grammatica::voce* v =
                   r >= prima_riga ? riga_intera(campi, formato) : nullptr) {
      scrivi_riga_intera(uscita, campi, *v);
    } else {
      uscita += senza_spazi(contenuto);
    }
    uscita += fine_riga;
  }
  return uscita;
}

}  // namespace scenario
