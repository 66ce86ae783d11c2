/*
 * The single TextDocument that loading, line indexing and messages share.
 */
#include "text/text_document.h"

TextDocument text_document;
