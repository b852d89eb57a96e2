// Replaced by the HPGL and DXF readers.
