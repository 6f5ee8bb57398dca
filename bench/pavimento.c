/* The floor of a run measured from outside: the files of directory SORGENTE,
 * read into memory first, each put in DESTINAZIONE the plain durable way,
 * with nothing else a run does. Written in C with no library beyond the
 * system's, so that a process of its own costs as little as one can. */

#define _POSIX_C_SOURCE 200809L
#define _DEFAULT_SOURCE /* MADV_HUGEPAGE */

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

struct file_letto {
  char* nome;
  char* dati;
  size_t dimensione;
};

static void fallisci(const char* percorso) {
  fprintf(stderr, "pavimento: %s: %s\n", percorso, strerror(errno));
  exit(1);
}

static void* alloca_o_fallisci(size_t n) {
  void* p = malloc(n > 0 ? n : 1);
  if (p == NULL) fallisci("malloc");
  return p;
}

/* A large file's bytes go on huge pages where the system grants them, as the
 * program's own model does: a fault per fresh 4 KiB page costs about as much
 * as writing the file, and a floor that paid it would flatter the program. */
static void* alloca_per_file(size_t n) {
  const size_t pagina_grande = (size_t)2 << 20;
  if (n < pagina_grande) return alloca_o_fallisci(n);
  size_t lunghezza = (n + pagina_grande - 1) / pagina_grande * pagina_grande;
  void* p;
  errno = posix_memalign(&p, pagina_grande, lunghezza);
  if (errno != 0) fallisci("posix_memalign");
#ifdef MADV_HUGEPAGE
  madvise(p, lunghezza, MADV_HUGEPAGE);
#endif
  return p;
}

static char* unisci(const char* cartella, const char* nome, const char* suffisso) {
  size_t n = strlen(cartella) + 1 + strlen(nome) + strlen(suffisso) + 1;
  char* percorso = alloca_o_fallisci(n);
  snprintf(percorso, n, "%s/%s%s", cartella, nome, suffisso);
  return percorso;
}

static void leggi_file(const char* percorso, struct file_letto* f, size_t dimensione) {
  int d = open(percorso, O_RDONLY);
  if (d < 0) fallisci(percorso);
  f->dati = alloca_per_file(dimensione);
  f->dimensione = 0;
  while (f->dimensione < dimensione) {
    ssize_t letti = read(d, f->dati + f->dimensione, dimensione - f->dimensione);
    if (letti < 0 && errno == EINTR) continue;
    if (letti < 0) fallisci(percorso);
    if (letti == 0) break;
    f->dimensione += (size_t)letti;
  }
  close(d);
}

static size_t leggi_cartella(const char* cartella, struct file_letto** file) {
  DIR* dir = opendir(cartella);
  if (dir == NULL) fallisci(cartella);
  size_t n = 0, capienza = 16;
  *file = alloca_o_fallisci(capienza * sizeof **file);
  for (;;) {
    errno = 0;
    struct dirent* voce = readdir(dir);
    if (voce == NULL) {
      if (errno != 0) fallisci(cartella);
      break;
    }
    char* percorso = unisci(cartella, voce->d_name, "");
    struct stat stato;
    if (lstat(percorso, &stato) != 0) fallisci(percorso);
    if (S_ISREG(stato.st_mode)) {
      if (n == capienza) {
        capienza *= 2;
        struct file_letto* piu = realloc(*file, capienza * sizeof **file);
        if (piu == NULL) fallisci("realloc");
        *file = piu;
      }
      (*file)[n].nome = strdup(voce->d_name);
      if ((*file)[n].nome == NULL) fallisci("strdup");
      leggi_file(percorso, &(*file)[n], (size_t)stato.st_size);
      ++n;
    }
    free(percorso);
  }
  closedir(dir);
  return n;
}

/* Beside the old file, synced, renamed over it; the directory is synced by
 * the caller, once after the last file. */
static void sostituisci(const char* cartella, const struct file_letto* f) {
  char* temporaneo = unisci(cartella, f->nome, ".temporaneo-XXXXXX");
  char* destinazione = unisci(cartella, f->nome, "");
  int d = mkstemp(temporaneo);
  if (d < 0) fallisci(temporaneo);
  const char* dati = f->dati;
  size_t resto = f->dimensione;
  while (resto > 0) {
    ssize_t scritti = write(d, dati, resto);
    if (scritti < 0 && errno == EINTR) continue;
    if (scritti < 0) goto errore;
    dati += scritti;
    resto -= (size_t)scritti;
  }
  if (fsync(d) != 0) goto errore;
  if (close(d) != 0) {
    d = -1;
    goto errore;
  }
  if (rename(temporaneo, destinazione) != 0) {
    d = -1;
    goto errore;
  }
  free(temporaneo);
  free(destinazione);
  return;

errore:;
  int codice = errno;
  if (d >= 0) close(d);
  unlink(temporaneo);
  errno = codice;
  fallisci(destinazione);
}

static void sincronizza_cartella(const char* cartella) {
  int d = open(cartella, O_RDONLY | O_DIRECTORY);
  if (d < 0) fallisci(cartella);
  if (fsync(d) != 0) fallisci(cartella);
  close(d);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: pavimento SORGENTE DESTINAZIONE\n");
    return 1;
  }
  struct file_letto* file;
  size_t n = leggi_cartella(argv[1], &file);
  for (size_t i = 0; i < n; ++i) sostituisci(argv[2], &file[i]);
  sincronizza_cartella(argv[2]);
  return 0;
}
