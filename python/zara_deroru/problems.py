"""Documents that cannot be redacted for a reason the user can act on, each with the
sentence that tells it. They carry no document text."""


class DocumentProblem(ValueError):
    sentence = ""


class DamagedWordDocument(DocumentProblem):
    sentence = "This Word document is damaged or is not a Word document."


class EmptyDocument(DocumentProblem):
    sentence = "This document is empty."


class UnsupportedEncoding(DocumentProblem):
    sentence = "This document's text encoding is not supported. Save it as UTF-8 and try again."


class DamagedPdf(DocumentProblem):
    sentence = "This PDF is damaged or is not a PDF document."


class ProtectedPdf(DocumentProblem):
    sentence = "This PDF needs a password to open. Remove the password in the program that made it and try again."


class PdfWithoutPages(DocumentProblem):
    sentence = "This PDF has no pages."
