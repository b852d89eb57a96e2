IN;
PU;
PA;
