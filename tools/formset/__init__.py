"""The form compiler: one readable source in; IFR, the setup data and the default store out.

docs/forms.md describes the source format.
"""
