Pelto 7200 step signature
1.0
11/05/99
0.0
Kestrio
"Time","Command","Position"
0.00,0.000,0.200
0.05,10.000,9.500
