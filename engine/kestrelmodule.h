/* The interface between 8085 Kestrel and its external modules.
 *
 * An external module is a shared library "Library.so" in the modules folder
 * of the user's data folder or of the program folder; the module name
 * "Library.Class" given in the External Modules dialog names the library
 * and the class. Every slot that names a module gets an instance of its own.
 *
 * A module exports kestrel_create and, as it needs them, the other six
 * functions; a function that is missing is simply not called. All of them
 * are called on the simulator's window thread, between two instructions or
 * inside an IN or OUT instruction.
 */
#ifndef KESTREL_MODULE_H
#define KESTREL_MODULE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The simulator's automation methods, for a module to read and drive the
 * simulation. Addresses and values out of range are ignored (the getters
 * return -1). The texts stay valid until the next call of the same method. */
struct kestrel_server {
    int32_t (*getmem)(int32_t address);
    void (*setmem)(int32_t address, int32_t vl);
    int32_t (*getio)(int32_t address);
    void (*setio)(int32_t address, int32_t vl);
    void (*i8085trap)(void);
    void (*i8085rst75)(void);
    void (*i8085rst65)(void);
    void (*i8085rst55)(void);
    void (*i8085intr)(void);
    void (*i8085reset)(void);
    int32_t (*gethalt)(void);
    const char *(*getinst)(void);
    const char *(*getcrystal)(void);
    int32_t (*getclockcycles)(void);
    int32_t (*geta)(void);
    int32_t (*getf)(void);
    int32_t (*getb)(void);
    int32_t (*getc)(void);
    int32_t (*getd)(void);
    int32_t (*gete)(void);
    int32_t (*geth)(void);
    int32_t (*getl)(void);
    int32_t (*getsp)(void);
    int32_t (*getpc)(void);
};

/* Creates an instance of the class; NULL when it cannot be created. */
void *kestrel_create(const char *classname, const struct kestrel_server *server);
/* Releases an instance. */
void kestrel_release(void *instance);

/* At every Start, before the first instruction. */
void objectinit(void *instance);
/* After every executed instruction. */
void objectrefresh(void *instance);
/* Once when the program shuts down. */
void objectterm(void *instance);
/* At every IN: set *value to the byte read (0..255) to answer; it is -1 when
 * no module before this one answered. */
void readio(void *instance, int32_t *port, int32_t *value);
/* At every OUT. */
void writeio(void *instance, int32_t *port, int32_t *value);

#ifdef __cplusplus
}
#endif

#endif
